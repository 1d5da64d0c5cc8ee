// UILayout: the layout pass over one root rectangle, top down.
#pragma once

namespace engine {

class RectTransform;

// For each active element: a content-size fitter sizes it to its content, then its placement
// follows its anchors, then a vertical layout group places its children; then the children in
// turn. Inactive elements are left alone (and placed when they come back).
class UILayout {
public:
    enum class SizeKind { Min, Preferred };

    static void Rebuild(RectTransform& root);
    // What an element asks for along an axis (0 horizontal, 1 vertical); a text's height is
    // measured at `width` (the width it has, or will get from its layout group).
    static float LayoutSize(const RectTransform& rect, int axis, SizeKind kind, float width);

private:
    static void LayoutNode(RectTransform& rect, bool isRoot);
};

}  // namespace engine
