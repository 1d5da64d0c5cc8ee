// Sizing a rectangle to its content.
#include "engine/ui/ContentSizeFitter.h"

#include "engine/assets/Fields.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UILayout.h"

namespace engine {

void ContentSizeFitter::Awake() { RectTransform::Require(GetGameObject()); }

void ContentSizeFitter::Fit(RectTransform& rect) const {
    const FitMode modes[2] = {horizontalFit, verticalFit};
    for (int axis = 0; axis < 2; ++axis) {
        if (modes[axis] == FitMode::Unconstrained) continue;
        auto kind = modes[axis] == FitMode::MinSize ? UILayout::SizeKind::Min : UILayout::SizeKind::Preferred;
        // Width first, so a wrapped text's height is measured at the width just fitted.
        float size = UILayout::LayoutSize(rect, axis, kind, rect.Size().x);
        rect.SetSizeWithCurrentAnchors(axis == 0 ? RectTransform::Axis::Horizontal : RectTransform::Axis::Vertical, size);
    }
}

void ContentSizeFitter::Serialize(Fields& fields) {
    fields.Field("horizontalFit", horizontalFit);
    fields.Field("verticalFit", verticalFit);
}

}  // namespace engine
