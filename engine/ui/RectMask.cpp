// Rect masks need a rectangle to clip to.
#include "engine/ui/RectMask.h"

#include "engine/ui/RectTransform.h"

namespace engine {

void RectMask::Awake() { RectTransform::Require(GetGameObject()); }

}  // namespace engine
