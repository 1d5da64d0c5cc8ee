// ScrollRect: a viewport whose content is dragged within limits.
#pragma once

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Rect.h"
#include "engine/ui/PointerHandlers.h"

namespace engine {

class RectTransform;

// Moves its content inside a viewport by dragging or with the mouse wheel (scrollSensitivity
// canvas units per notch), clamped so the content never leaves the viewport uncovered (content smaller than the viewport rests at its top left). Clipping comes
// from a RectMask on the viewport. No inertia, no elasticity. The content is expected as a
// child of the viewport.
class ScrollRect : public Component,
                   public BeginDragHandler,
                   public DragHandler,
                   public EndDragHandler,
                   public ScrollHandler {
public:
    Handle<RectTransform> content;
    Handle<RectTransform> viewport;  // unset: the scroll rect's own rectangle
    bool horizontal = false;
    bool vertical = true;
    float scrollSensitivity = 50.0f;  // canvas units per wheel notch

    // 0 shows the bottom of the content, 1 its top. The layout is brought up to date first.
    float VerticalNormalizedPosition();
    void SetVerticalNormalizedPosition(float value);
    float HorizontalNormalizedPosition();  // 0 left, 1 right
    void SetHorizontalNormalizedPosition(float value);

    void OnBeginDrag(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnEndDrag(PointerEventData& eventData) override;
    // Wheel up (away from the user) shows what lies above, wheel right what lies to the right.
    void OnScroll(PointerEventData& eventData) override;
    void LateUpdate() override;

    void Awake() override;
    void Serialize(Fields& fields) override;

private:
    RectTransform* Viewport() const;
    // Content bounds in the viewport's local space.
    bool ContentBounds(glm::vec2& min, glm::vec2& max) const;
    float NormalizedPosition(int axis);
    void SetNormalizedPosition(int axis, float value);
    // Moves the content by the step; false when there was nothing to move.
    bool MoveContent(int axis, float viewportDelta);
    // Brings the content back within its limits; false when it was within them already.
    bool Clamp();
    void RefreshLayout();

    // What the clamp is worked out from. While it stays the same and the last clamp moved
    // nothing, another clamp would move nothing either, so the frame's clamp is left out.
    struct Placement {
        glm::mat4 contentToWorld{1.0f};
        glm::mat4 viewportToWorld{1.0f};
        Rect contentRect;
        Rect viewportRect;
        bool horizontal = false;
        bool vertical = false;
        bool operator==(const Placement& other) const;
    };
    bool ReadPlacement(Placement& placement) const;

    bool draggingNow = false;
    glm::vec2 pointerStart{0.0f};  // viewport-local
    glm::vec2 contentStart{0.0f};  // anchored position
    bool settled = false;          // the content sat within its limits at settledAt
    Placement settledAt;
};

}  // namespace engine
