// UIText fields.
#include "game/ui/framework/UIText.h"

#include "engine/assets/Fields.h"

namespace game {

// Passes the base text's fields through first, then adds this class's own masterTextId.
void UIText::Serialize(engine::Fields& fields) {
    engine::Text::Serialize(fields);
    fields.Field("masterTextId", masterTextId);
}

}  // namespace game
