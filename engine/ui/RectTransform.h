// RectTransform: the placement of a UI element as a rectangle in its parent's rectangle.
#pragma once

#include <array>
#include <cstdint>

#include <glm/glm.hpp>

#include "engine/core/Transform.h"
#include "engine/core/Rect.h"

namespace engine {

class Canvas;
class CanvasGroup;
class ContentSizeFitter;
class Graphic;
class RectMask;
class Text;
class VerticalLayoutGroup;

// The placement of a UI element as a rectangle relative to its parent's rectangle (anchors,
// pivot, anchored position, size delta). The anchored values are the truth; the inherited
// local position follows them, so every Transform query (world position, TransformPoint,
// reparenting) sees the laid-out placement. Scale keeps its z. The UI components on one
// object, looked up once and kept until its component list changes, so the per-frame walks
// need no casts.
struct UIParts {
    Graphic* graphic = nullptr;  // the first graphic (image, text, touch area)
    Text* text = nullptr;        // the graphic when it is a text
    CanvasGroup* group = nullptr;
    RectMask* mask = nullptr;
    Canvas* canvas = nullptr;
    VerticalLayoutGroup* layoutGroup = nullptr;
    ContentSizeFitter* fitter = nullptr;
};

class RectTransform final : public Transform {
public:
    enum class Axis { Horizontal = 0, Vertical = 1 };
    enum class Edge { Left, Right, Bottom, Top };

    glm::vec2 AnchorMin() const { return anchorMin; }
    glm::vec2 AnchorMax() const { return anchorMax; }
    glm::vec2 Pivot() const { return pivot; }
    glm::vec2 AnchoredPosition() const { return anchoredPosition; }
    glm::vec2 SizeDelta() const { return sizeDelta; }
    void SetAnchorMin(glm::vec2 value);
    void SetAnchorMax(glm::vec2 value);
    void SetAnchors(glm::vec2 min, glm::vec2 max);
    // The rectangle turns about the new pivot; the anchored position stays.
    void SetPivot(glm::vec2 value);
    void SetAnchoredPosition(glm::vec2 value);
    void SetSizeDelta(glm::vec2 value);

    // Size in its own units: the parent's size times the anchor spread, plus the size delta.
    glm::vec2 Size() const;
    // Its rectangle in its own local space (the pivot at the origin).
    Rect LocalRect() const;
    // Changes the size delta so the rectangle gets `size` along the axis.
    void SetSizeWithCurrentAnchors(Axis axis, float size);
    // Anchors to one edge of the parent and places the rectangle `inset` from it.
    void SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size);

    // Setting the local position moves the anchored position with it (z is kept as given).
    void SetLocalPosition(const glm::vec3& value) override;

    // Corners in world space: bottom-left, bottom-right, top-right, top-left. Under a screen
    // canvas world space is screen pixels.
    std::array<glm::vec3, 4> WorldCorners() const;
    Rect WorldRect() const;  // the corners' bounds in x and y
    // Where a screen point falls on this rectangle's plane, in its local space; false when
    // the plane is seen edge-on.
    bool ScreenPointToLocalPoint(glm::vec2 screenPoint, glm::vec2& localPoint) const;
    bool ContainsScreenPoint(glm::vec2 screenPoint) const;
    static bool ScreenPointToLocalPoint(const glm::mat4& localToWorld, glm::vec2 screenPoint, glm::vec2& localPoint);

    // The object's RectTransform, put in place of its plain Transform when it has none yet
    // (UI built in code; screen assets say "rectTransform").
    static RectTransform& Require(GameObject& object);

    // The parent's rectangle, when the parent is a UI element.
    RectTransform* ParentRect() const;
    // Re-derives the local position from the anchored values, here and in every descendant
    // (after a reparent that kept local values, or a change of the parent's size).
    void RefreshLayout();
    // The same for this element alone, given its parent's size and pivot (the layout walk).
    void ApplyPlacement(glm::vec2 parentSize, glm::vec2 parentPivot);
    static glm::vec2 ComputeSize(glm::vec2 parentSize, glm::vec2 min, glm::vec2 max, glm::vec2 delta) {
        return parentSize * (max - min) + delta;
    }

    const UIParts& Parts() const;

    void Serialize(Fields& fields) override;

private:
    glm::vec2 AnchorReference(glm::vec2 parentSize, glm::vec2 parentPivot) const;
    void ApplyPlacement();

    glm::vec2 anchorMin{0.5f};
    glm::vec2 anchorMax{0.5f};
    glm::vec2 pivot{0.5f};
    glm::vec2 anchoredPosition{0.0f};
    glm::vec2 sizeDelta{100.0f, 100.0f};

    mutable UIParts parts;
    mutable size_t partsCount = static_cast<size_t>(-1);
    mutable uint32_t partsLastSlot = 0;
    mutable uint32_t partsLastGeneration = 0;
};

}  // namespace engine
