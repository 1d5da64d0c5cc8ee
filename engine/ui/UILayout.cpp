// The layout pass and the size queries it shares with layout groups and fitters.
#include "engine/ui/UILayout.h"

#include <typeinfo>

#include "engine/core/GameObject.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/VerticalLayoutGroup.h"

namespace engine {

namespace {
// Lays out a tree of rectangles from the top down and answers how much room an element asks for.
// LayoutNode settles a node's own size before going on to its children, because they are placed
// from their parent's size and pivot. A component that is disabled or destroyed counts as absent
// throughout.
template <typename T>
bool Usable(const T* component) {
    return component && component->IsEnabled() && !component->IsDestroyed();
}
}  // namespace

void UILayout::Rebuild(RectTransform& root) { LayoutNode(root, true); }

void UILayout::LayoutNode(RectTransform& rect, bool isRoot) {
    const UIParts& parts = rect.Parts();
    if (Usable(parts.fitter)) parts.fitter->Fit(rect);
    if (!isRoot) {
        // Not null here: the recursion below reaches a node only from a parent that is itself a
        // RectTransform.
        RectTransform* parent = rect.ParentRect();
        rect.ApplyPlacement(parent->Size(), parent->Pivot());
    }
    if (Usable(parts.layoutGroup)) parts.layoutGroup->PlaceChildren(rect);
    for (const auto& child : rect.GetGameObject().Children()) {
        if (child->IsDestroyed() || !child->ActiveSelf()) continue;
        Transform& t = child->GetTransform();
        // The exact type is compared, which makes the static_cast valid. A child with another
        // transform type ends the pass on its branch.
        if (typeid(t) == typeid(RectTransform)) LayoutNode(static_cast<RectTransform&>(t), false);
    }
}

float UILayout::LayoutSize(const RectTransform& rect, int axis, SizeKind kind, float width) {
    const UIParts& parts = rect.Parts();
    bool preferred = kind == SizeKind::Preferred;
    // A layout group takes precedence over a text on the same element.
    if (Usable(parts.layoutGroup)) return parts.layoutGroup->ContentSize(rect, axis, preferred);
    if (Usable(parts.text)) {
        if (!preferred) return 0.0f;
        return axis == 0 ? parts.text->PreferredWidth() : parts.text->PreferredHeightForWidth(width);
    }
    return preferred ? rect.Size()[axis] : 0.0f;
}

}  // namespace engine
