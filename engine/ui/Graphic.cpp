// Shared state of drawn UI components.
#include "engine/ui/Graphic.h"

#include "engine/assets/Fields.h"
#include "engine/ui/RectTransform.h"

namespace engine {

// Makes sure the object has a RectTransform on waking, hands out that rectangle, and passes the
// colour and touch flag through Fields.
void Graphic::Awake() { RectTransform::Require(GetGameObject()); }

RectTransform& Graphic::GetRectTransform() const { return RectTransform::Require(GetGameObject()); }

void Graphic::Serialize(Fields& fields) {
    fields.Field("color", color);
    fields.Field("raycastTarget", raycastTarget);
}

}  // namespace engine
