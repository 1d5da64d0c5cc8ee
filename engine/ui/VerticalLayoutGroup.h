// VerticalLayoutGroup: stacks the active children top to bottom.
#pragma once

#include "engine/core/Component.h"
#include "engine/ui/Text.h"

namespace engine {

class RectTransform;

// Stacks the active children top to bottom inside the padding, with spacing between them. With
// childControlWidth the children take the inner width; with childControlHeight they take their
// preferred height (a text's measured height, a nested group's content), else they keep their
// own.
class VerticalLayoutGroup : public Component {
public:
    float paddingLeft = 0.0f;
    float paddingRight = 0.0f;
    float paddingTop = 0.0f;
    float paddingBottom = 0.0f;
    float spacing = 0.0f;
    TextAnchor childAlignment = TextAnchor::UpperLeft;
    bool childControlWidth = true;
    bool childControlHeight = false;

    // Places the children of `rect` (the group's own rectangle).
    void PlaceChildren(RectTransform& rect) const;
    // The content size along an axis (0 horizontal, 1 vertical), padding included.
    float ContentSize(const RectTransform& rect, int axis, bool preferred) const;

    void Awake() override;
    void Serialize(Fields& fields) override;

private:
    float ChildHeight(const RectTransform& child, float innerWidth, bool preferred) const;
    float ChildWidth(const RectTransform& child, float innerWidth, bool preferred) const;
};

}  // namespace engine
