// UIToast fields.
#include "game/ui/overlays/UIToast.h"

#include "engine/assets/Fields.h"

namespace game {

// Passes the four part handles through by name, among them those ToastView moves and fades.
void UIToast::Serialize(engine::Fields& fields) {
    fields.Field("uiText", uiText);
    fields.Field("image", image);
    fields.Field("rectTransform", rectTransform);
    fields.Field("canvasGroup", canvasGroup);
}

}  // namespace game
