// InputPanel fields.
#include "game/ui/controls/InputPanel.h"

#include "engine/assets/Fields.h"

namespace game {

// Saves and loads the base widget's fields first, then the canvas handle.
void InputPanel::Serialize(engine::Fields& fields) {
    FloatingStickWidget::Serialize(fields);
    fields.Field("canvas", canvas);
}

}  // namespace game
