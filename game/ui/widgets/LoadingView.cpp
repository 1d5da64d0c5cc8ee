// LoadingView fields.
#include "game/ui/widgets/LoadingView.h"

#include "engine/assets/Fields.h"

namespace game {

// Adds the spinner reference to the fields the base view already lists.
void LoadingView::Serialize(engine::Fields& fields) {
    UIView::Serialize(fields);
    fields.Field("loadingSpinner", loadingSpinner);
}

}  // namespace game
