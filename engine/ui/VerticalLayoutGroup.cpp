// Stacking children top to bottom.
#include "engine/ui/VerticalLayoutGroup.h"

#include <algorithm>
#include <typeinfo>

#include "engine/assets/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UILayout.h"

namespace engine {

namespace {
// Lays out a column in two passes over the same set of children: ContentSize adds up what they
// need, then PlaceChildren uses the space left over to align the stack and sets each child's
// rectangle. Both passes go through ForEachLaidOutChild, so a child that is skipped takes neither
// height nor spacing. The group's own width must be settled first, because child heights are
// measured against it.
template <typename Visit>
void ForEachLaidOutChild(const RectTransform& rect, Visit&& visit) {
    for (const auto& child : rect.GetGameObject().Children()) {
        if (child->IsDestroyed() || !child->ActiveSelf()) continue;  // inactive children take no room
        Transform& t = child->GetTransform();
        // The exact typeid match makes the static_cast valid; a plain Transform has no rectangle
        // to place and is passed over, as a class derived from RectTransform would be.
        if (typeid(t) == typeid(RectTransform)) visit(static_cast<RectTransform&>(t));
    }
}
// 0 for left/upper, 0.5 for centre/middle, 1 for right/lower.
float Column(TextAnchor a) { return static_cast<float>(static_cast<int>(a) % 3) * 0.5f; }
float Row(TextAnchor a) { return static_cast<float>(static_cast<int>(a) / 3) * 0.5f; }
}  // namespace

void VerticalLayoutGroup::Awake() { RectTransform::Require(GetGameObject()); }

float VerticalLayoutGroup::ChildWidth(const RectTransform& child, float innerWidth, bool preferred) const {
    if (childControlWidth) return preferred ? innerWidth : 0.0f;
    return child.Size().x;
}

// Measures at the width the child will really get, since the height of wrapped text depends on it.
// Without childControlHeight, preferred makes no difference.
float VerticalLayoutGroup::ChildHeight(const RectTransform& child, float innerWidth, bool preferred) const {
    if (!childControlHeight) return child.Size().y;
    float width = childControlWidth ? innerWidth : child.Size().x;
    return UILayout::LayoutSize(child, 1, preferred ? UILayout::SizeKind::Preferred : UILayout::SizeKind::Min, width);
}

// Width is the widest child, height the sum of all. Heights 20, 30 and 40 with spacing 5 and 10 of
// padding above and below give 20 + 90 + 2 * 5 = 120.
float VerticalLayoutGroup::ContentSize(const RectTransform& rect, int axis, bool preferred) const {
    float innerWidth = rect.Size().x - paddingLeft - paddingRight;
    if (axis == 0) {
        float widest = 0.0f;
        ForEachLaidOutChild(rect, [&](RectTransform& child) {
            float w = childControlWidth ? UILayout::LayoutSize(child, 0, preferred ? UILayout::SizeKind::Preferred
                                                                                   : UILayout::SizeKind::Min,
                                                               innerWidth)
                                        : child.Size().x;
            widest = std::max(widest, w);
        });
        return paddingLeft + paddingRight + widest;
    }
    float total = 0.0f;
    int count = 0;
    ForEachLaidOutChild(rect, [&](RectTransform& child) {
        total += ChildHeight(child, innerWidth, preferred);
        ++count;
    });
    // Spacing falls only between children; the max keeps an empty group from subtracting one
    // spacing.
    return paddingTop + paddingBottom + total + spacing * static_cast<float>(std::max(0, count - 1));
}

void VerticalLayoutGroup::PlaceChildren(RectTransform& rect) const {
    glm::vec2 size = rect.Size();
    float innerWidth = size.x - paddingLeft - paddingRight;
    float innerHeight = size.y - paddingTop - paddingBottom;
    // ContentSize includes the padding, which innerHeight has already lost, so it comes off again
    // here.
    float content = ContentSize(rect, 1, true) - paddingTop - paddingBottom;
    // With 200 available and 140 of content, middle alignment starts 30 below the top padding.
    // Content that is too tall starts at the padding and runs over the bottom.
    float y = paddingTop + std::max(0.0f, innerHeight - content) * Row(childAlignment);
    ForEachLaidOutChild(rect, [&](RectTransform& child) {
        float width = childControlWidth ? innerWidth : child.Size().x;
        float height = ChildHeight(child, innerWidth, true);
        // Not clamped, unlike y: a centred child wider than the inner width sticks out equally on
        // both sides.
        float x = paddingLeft + (innerWidth - width) * Column(childAlignment);
        child.SetInsetAndSizeFromParentEdge(RectTransform::Edge::Left, x, width);
        child.SetInsetAndSizeFromParentEdge(RectTransform::Edge::Top, y, height);
        // y is an inset from the top edge, so it grows downwards although rectangles have y up.
        y += height + spacing;
    });
}

void VerticalLayoutGroup::Serialize(Fields& fields) {
    fields.Field("paddingLeft", paddingLeft);
    fields.Field("paddingRight", paddingRight);
    fields.Field("paddingTop", paddingTop);
    fields.Field("paddingBottom", paddingBottom);
    fields.Field("spacing", spacing);
    fields.Field("childAlignment", childAlignment);
    fields.Field("childControlWidth", childControlWidth);
    fields.Field("childControlHeight", childControlHeight);
}

}  // namespace engine
