// Drag and wheel scrolling and normalised positions.
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/assets/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {
// Keeps a content rectangle inside a viewport while it is dragged, wheeled or set to a normalised
// position. Measuring is done in the viewport's local space by ContentBounds, and MoveContent
// turns a step in that space into a change of anchored position. Dragging places the content from
// the two positions saved at its start, the wheel moves it by a step, and both then call Clamp.
// LateUpdate clamps again once the placement has changed, which also catches content that was
// resized or moved from elsewhere.
constexpr float HIDDEN_EPSILON = 1e-3f;  // canvas units below which nothing is hidden
}

void ScrollRect::Awake() { RectTransform::Require(GetGameObject()); }

RectTransform* ScrollRect::Viewport() const {
    if (RectTransform* v = viewport.Get()) return v;
    return &RectTransform::Require(GetGameObject());
}

void ScrollRect::RefreshLayout() {
    // With no canvas above, nothing is laid out and the callers measure the rectangles as they
    // stand.
    if (Canvas* canvas = GetGameObject().GetComponentInParent<Canvas>()) canvas->UpdateLayout();
}

bool ScrollRect::ContentBounds(glm::vec2& min, glm::vec2& max) const {
    RectTransform* c = content.Get();
    RectTransform* v = Viewport();
    if (!c || !v) return false;
    auto corners = c->WorldCorners();
    // Both limits start from a real corner, not from zero, so bounds that lie wholly to one side
    // of the origin come out right. Going over all four corners gives the enclosing box even when
    // the content is rotated against the viewport.
    min = max = glm::vec2(v->InverseTransformPoint(corners[0]));
    for (const auto& corner : corners) {
        glm::vec2 p(v->InverseTransformPoint(corner));
        min = glm::min(min, p);
        max = glm::max(max, p);
    }
    return true;
}

float ScrollRect::NormalizedPosition(int axis) {
    RefreshLayout();
    glm::vec2 cMin, cMax;
    if (!ContentBounds(cMin, cMax)) return 0.0f;
    Rect view = Viewport()->LocalRect();
    float viewMin = axis == 0 ? view.x : view.y;
    float hidden = (cMax[axis] - cMin[axis]) - (axis == 0 ? view.width : view.height);
    // Content as large as the viewport would make the division below blow up, so the answer is
    // only which side it lies on: 1 when it starts below (left of) the viewport's edge, otherwise
    // 0.
    if (std::abs(hidden) < HIDDEN_EPSILON) return viewMin > cMin[axis] ? 1.0f : 0.0f;
    // With a viewport from 0 to 100 and content from -60 to 240, 300 - 100 = 200 units are hidden
    // and 60 of them lie below, which gives 0.3.
    return (viewMin - cMin[axis]) / hidden;
}

void ScrollRect::SetNormalizedPosition(int axis, float value) {
    RefreshLayout();
    glm::vec2 cMin, cMax;
    if (!ContentBounds(cMin, cMax)) return;
    Rect view = Viewport()->LocalRect();
    float viewMin = axis == 0 ? view.x : view.y;
    float hidden = (cMax[axis] - cMin[axis]) - (axis == 0 ? view.width : view.height);
    // The inverse of NormalizedPosition: the content's lower edge belongs at viewMin - value *
    // hidden. For a viewport from 0 to 100 and content 300 high, value 1 puts that edge at -200
    // and the top at 100. Nothing is clamped here, so a value outside 0 to 1 stands until the next
    // Clamp.
    MoveContent(axis, viewMin - value * hidden - cMin[axis]);
}

float ScrollRect::VerticalNormalizedPosition() { return NormalizedPosition(1); }
void ScrollRect::SetVerticalNormalizedPosition(float value) { SetNormalizedPosition(1, value); }
float ScrollRect::HorizontalNormalizedPosition() { return NormalizedPosition(0); }
void ScrollRect::SetHorizontalNormalizedPosition(float value) { SetNormalizedPosition(0, value); }

// A step measured in the viewport's space, carried over into the content's parent space.
bool ScrollRect::MoveContent(int axis, float viewportDelta) {
    RectTransform* c = content.Get();
    RectTransform* v = Viewport();
    // Steps this small count as no move, so rounding left over from a clamp does not keep
    // LateUpdate from settling.
    if (!c || std::abs(viewportDelta) < 1e-6f) return false;
    glm::vec3 step(0.0f);
    step[axis] = viewportDelta;
    // The step is carried over as the difference of two points, so that translation cancels out
    // and only scale and rotation act on it.
    glm::vec3 from = v->TransformPoint(glm::vec3(0.0f));
    glm::vec3 to = v->TransformPoint(step);
    Transform* parent = c->Parent();
    glm::vec2 localStep = parent ? glm::vec2(parent->InverseTransformPoint(to) - parent->InverseTransformPoint(from))
                                 : glm::vec2(to - from);
    c->SetAnchoredPosition(c->AnchoredPosition() + localStep);
    return true;
}

// Taller (wider) content covers the viewport; shorter content rests at the top (left).
bool ScrollRect::Clamp() {
    glm::vec2 cMin, cMax;
    if (!ContentBounds(cMin, cMax)) return false;
    Rect view = Viewport()->LocalRect();
    const float viewMins[2] = {view.x, view.y};
    const float viewMaxs[2] = {view.XMax(), view.YMax()};
    bool moved = false;
    for (int axis = 0; axis < 2; ++axis) {
        // An axis that is switched off is not held to any limits.
        if (!(axis == 0 ? horizontal : vertical)) continue;
        float size = cMax[axis] - cMin[axis];
        float viewSize = viewMaxs[axis] - viewMins[axis];
        float delta = 0.0f;
        if (size <= viewSize) {
            // y points up, so the top is the maximum on axis 1 while the left is the minimum on
            // axis 0. Content from 30 to 70 in a viewport from 0 to 100 is raised by 30.
            delta = axis == 1 ? viewMaxs[1] - cMax[1] : viewMins[0] - cMin[0];
        } else if (cMin[axis] > viewMins[axis]) {
            // Content larger than the viewport can leave a gap at one end only, so a single
            // correction is enough: content from 20 to 220 over a viewport from 0 to 100 moves by
            // -20.
            delta = viewMins[axis] - cMin[axis];
        } else if (cMax[axis] < viewMaxs[axis]) {
            delta = viewMaxs[axis] - cMax[axis];
        }
        moved |= MoveContent(axis, delta);
    }
    return moved;
}

void ScrollRect::OnBeginDrag(PointerEventData& eventData) {
    RectTransform* c = content.Get();
    if (!c || !IsActiveAndEnabled()) return;
    // From the press point, so the content keeps to the finger over the drag threshold too.
    if (!Viewport()->ScreenPointToLocalPoint(eventData.pressPosition, pointerStart)) return;
    contentStart = c->AnchoredPosition();
    // Set last, once both starting positions are known, because OnDrag works from them.
    draggingNow = true;
}

void ScrollRect::OnDrag(PointerEventData& eventData) {
    RectTransform* c = content.Get();
    glm::vec2 local;
    if (!draggingNow || !c || !Viewport()->ScreenPointToLocalPoint(eventData.position, local)) return;
    // Measured from the start of the drag, not from the last event, so what Clamp takes away does
    // not add up: if the limit is reached at 80 and the finger goes on to 120, the content moves
    // again only once the finger is back below 80. The offset is added to the anchored position
    // unconverted, which relies on the content being a child of the viewport.
    glm::vec2 offset = local - pointerStart;
    glm::vec2 position = contentStart;
    if (horizontal) position.x += offset.x;
    if (vertical) position.y += offset.y;
    c->SetAnchoredPosition(position);
    Clamp();
}

void ScrollRect::OnEndDrag(PointerEventData&) { draggingNow = false; }

void ScrollRect::OnScroll(PointerEventData& eventData) {
    if (!content.Get() || !IsActiveAndEnabled()) return;
    RefreshLayout();
    // Wheel up moves the content down: one notch at the default sensitivity gives a step of -50.
    if (vertical) MoveContent(1, -eventData.scrollDelta.y * scrollSensitivity);
    if (horizontal) MoveContent(0, -eventData.scrollDelta.x * scrollSensitivity);
    Clamp();
}

// Bit for bit, so any change at all, down to the sign of a zero, counts.
bool ScrollRect::Placement::operator==(const Placement& other) const {
    auto same = [](const auto& a, const auto& b) { return std::memcmp(&a, &b, sizeof(a)) == 0; };
    return same(contentToWorld, other.contentToWorld) && same(viewportToWorld, other.viewportToWorld) &&
           same(contentRect, other.contentRect) && same(viewportRect, other.viewportRect) &&
           horizontal == other.horizontal && vertical == other.vertical;
}

bool ScrollRect::ReadPlacement(Placement& placement) const {
    RectTransform* c = content.Get();
    RectTransform* v = Viewport();
    if (!c || !v) return false;
    // These values are what Clamp depends on. If it comes to read anything more, that has to be
    // added here and to operator==, or LateUpdate would skip clamps that are needed.
    placement = {c->LocalToWorldMatrix(), v->LocalToWorldMatrix(), c->LocalRect(), v->LocalRect(), horizontal, vertical};
    return true;
}

// The bounds are worked out again only when the content or the viewport has moved or changed
// size (or an axis was switched) since the content last sat still within its limits.
void ScrollRect::LateUpdate() {
    Placement now;
    if (!ReadPlacement(now)) {
        settled = false;
        return;
    }
    if (settled && now == settledAt) return;
    // A clamp that moved something leaves settled false, so the next frame checks once more. The
    // placement was read before the clamp and describes the content afterwards only when nothing
    // moved, hence the condition on storing it.
    settled = !Clamp();
    if (settled) settledAt = now;
}

void ScrollRect::Serialize(Fields& fields) {
    fields.Field("content", content);
    fields.Field("viewport", viewport);
    fields.Field("horizontal", horizontal);
    fields.Field("vertical", vertical);
    fields.Field("scrollSensitivity", scrollSensitivity);
}

}  // namespace engine
