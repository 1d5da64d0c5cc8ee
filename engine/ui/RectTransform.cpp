// Rectangle placement, world corners, screen-point conversion and the parts cache.
#include "engine/ui/RectTransform.h"

#include <typeinfo>

#include "engine/assets/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/Text.h"
#include "engine/ui/VerticalLayoutGroup.h"

namespace engine {

// Places rectangles from anchored values and answers geometry questions about them. Sizes are not
// stored: Size works them out up the parent chain on each call. The local position is stored, so a
// change to the anchored values must be followed by ApplyPlacement, or by RefreshLayout when
// children depend on it. World corners and screen-point tests combine the resulting matrix with
// LocalRect. Parts separately caches the object's UI components. Exact typeid comparisons suffice
// for finding rectangles because the class is final.
RectTransform& RectTransform::Require(GameObject& object) {
    Transform& t = object.GetTransform();
    if (typeid(t) == typeid(RectTransform)) return static_cast<RectTransform&>(t);
    return static_cast<RectTransform&>(*object.ReplaceTransform(Component::Make<RectTransform>()));
}

// Null both at the root and under a parent that has a plain Transform; callers then work with a
// parent size of zero.
RectTransform* RectTransform::ParentRect() const {
    GameObject* parent = GetGameObject().Parent();
    if (!parent) return nullptr;
    Transform& t = parent->GetTransform();
    return typeid(t) == typeid(RectTransform) ? static_cast<RectTransform*>(&t) : nullptr;
}

// Recurses to the topmost rectangle, whose size is its size delta alone. Under a parent 800 wide,
// anchors 0 to 1 with a delta of -20 give 780.
glm::vec2 RectTransform::Size() const {
    RectTransform* parent = ParentRect();
    return ComputeSize(parent ? parent->Size() : glm::vec2(0.0f), anchorMin, anchorMax, sizeDelta);
}

// With pivot 0.5 and width 100, x runs from -50 to 50.
Rect RectTransform::LocalRect() const {
    glm::vec2 size = Size();
    return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
}

// The point that anchoredPosition is measured from, in the parent's local space, where the
// parent's pivot is the origin. With a parent 800 wide and pivoted at 0.5, anchors 0 to 1 and an
// own pivot of 0.25 give -400 + 800 * 0.25 = -200.
glm::vec2 RectTransform::AnchorReference(glm::vec2 parentSize, glm::vec2 parentPivot) const {
    glm::vec2 anchorAtPivot = anchorMin + (anchorMax - anchorMin) * pivot;
    return -parentPivot * parentSize + parentSize * anchorAtPivot;
}

void RectTransform::ApplyPlacement(glm::vec2 parentSize, glm::vec2 parentPivot) {
    glm::vec2 local = AnchorReference(parentSize, parentPivot) + anchoredPosition;
    // Stores directly instead of calling SetLocalPosition, which would derive the anchored
    // position back from the result. The z is carried over.
    StoreLocalPosition({local.x, local.y, LocalPosition().z});
}

void RectTransform::ApplyPlacement() {
    RectTransform* parent = ParentRect();
    if (parent) ApplyPlacement(parent->Size(), parent->pivot);
    else ApplyPlacement(glm::vec2(0.0f), glm::vec2(0.0f));
}

void RectTransform::RefreshLayout() {
    ApplyPlacement();
    for (const auto& child : GetGameObject().Children()) {
        Transform& t = child->GetTransform();
        // A child with a plain Transform ends the walk on its branch, so rectangles below it are
        // not refreshed.
        if (typeid(t) == typeid(RectTransform)) static_cast<RectTransform&>(t).RefreshLayout();
    }
}

void RectTransform::SetAnchorMin(glm::vec2 value) { SetAnchors(value, anchorMax); }
void RectTransform::SetAnchorMax(glm::vec2 value) { SetAnchors(anchorMin, value); }

void RectTransform::SetAnchors(glm::vec2 min, glm::vec2 max) {
    if (min == anchorMin && max == anchorMax) return;
    anchorMin = min;
    anchorMax = max;
    RefreshLayout();
}

void RectTransform::SetPivot(glm::vec2 value) {
    if (value == pivot) return;
    pivot = value;
    // The children need this too, since their anchor reference is measured from this pivot.
    RefreshLayout();
}

void RectTransform::SetAnchoredPosition(glm::vec2 value) {
    anchoredPosition = value;
    ApplyPlacement();  // children sit relative to this rectangle's size, which did not change
}

void RectTransform::SetSizeDelta(glm::vec2 value) {
    if (value == sizeDelta) return;
    sizeDelta = value;
    RefreshLayout();
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    int i = static_cast<int>(axis);
    RectTransform* parent = ParentRect();
    float parentSize = parent ? parent->Size()[i] : 0.0f;
    glm::vec2 delta = sizeDelta;
    // Solves ComputeSize for the delta: a size of 600 in a parent 800 wide with anchors 0 to 1
    // needs -200.
    delta[i] = size - parentSize * (anchorMax[i] - anchorMin[i]);
    SetSizeDelta(delta);
}

void RectTransform::SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size) {
    int axis = (edge == Edge::Top || edge == Edge::Bottom) ? 1 : 0;
    bool far = edge == Edge::Top || edge == Edge::Right;
    float anchor = far ? 1.0f : 0.0f;
    // Both anchors sit on the edge, so this is the pivot's distance from it. Inset 10, size 100
    // and pivot 0.5 give 60 from the left edge or -60 from the right one.
    float position = far ? -inset - size * (1.0f - pivot[axis]) : inset + size * pivot[axis];
    if (anchorMin[axis] == anchor && anchorMax[axis] == anchor && sizeDelta[axis] == size &&
        anchoredPosition[axis] == position)
        return;  // the layout pass asks every frame; most frames nothing moves
    anchorMin[axis] = anchor;
    anchorMax[axis] = anchor;
    sizeDelta[axis] = size;
    anchoredPosition[axis] = position;
    RefreshLayout();
}

// The reverse of ApplyPlacement: it subtracts the anchor reference, so a later layout refresh with
// the same parent arrives at the same position.
void RectTransform::SetLocalPosition(const glm::vec3& value) {
    StoreLocalPosition(value);
    RectTransform* parent = ParentRect();
    glm::vec2 reference = parent ? AnchorReference(parent->Size(), parent->pivot) : glm::vec2(0.0f);
    anchoredPosition = glm::vec2(value) - reference;
}

std::array<glm::vec3, 4> RectTransform::WorldCorners() const {
    glm::mat4 m = LocalToWorldMatrix();
    Rect r = LocalRect();
    auto at = [&](float x, float y) { return glm::vec3(m * glm::vec4(x, y, 0.0f, 1.0f)); };
    return {at(r.x, r.y), at(r.XMax(), r.y), at(r.XMax(), r.YMax()), at(r.x, r.YMax())};
}

// For a turned rectangle these bounds are larger than the rectangle itself; ContainsScreenPoint
// tests the exact shape.
Rect RectTransform::WorldRect() const {
    auto corners = WorldCorners();
    glm::vec2 lo(corners[0]), hi(corners[0]);
    for (const auto& c : corners) {
        lo = glm::min(lo, glm::vec2(c));
        hi = glm::max(hi, glm::vec2(c));
    }
    return Rect{lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

// The screen point is a ray along +z through (x, y); it meets the rectangle's plane (local z 0).
bool RectTransform::ScreenPointToLocalPoint(const glm::mat4& localToWorld, glm::vec2 screenPoint, glm::vec2& localPoint) {
    const glm::mat4& m = localToWorld;
    // glm indexes by column, then row: these are the rotation and shear terms and the bottom row
    // of the first three columns.
    bool axisAligned = m[0][1] == 0.0f && m[0][2] == 0.0f && m[1][0] == 0.0f && m[1][2] == 0.0f && m[2][0] == 0.0f &&
                       m[2][1] == 0.0f && m[0][3] == 0.0f && m[1][3] == 0.0f && m[2][3] == 0.0f;
    if (axisAligned) {  // the common case: only scale and translation, no inverse needed
        // A zero scale would divide by zero; localPoint is left untouched.
        if (m[0][0] == 0.0f || m[1][1] == 0.0f) return false;
        // With a translation of 400 and a scale of 2, screen x 500 becomes local x 50.
        localPoint = {(screenPoint.x - m[3][0]) / m[0][0], (screenPoint.y - m[3][1]) / m[1][1]};
        return true;
    }
    glm::mat4 toLocal = glm::inverse(localToWorld);
    glm::vec3 origin(toLocal * glm::vec4(screenPoint, 0.0f, 1.0f));
    // The w of 0 keeps the translation out of the direction.
    glm::vec3 direction(toLocal * glm::vec4(0.0f, 0.0f, 1.0f, 0.0f));
    // A ray parallel to the plane never meets it, and the division below would blow up.
    if (std::abs(direction.z) < 1e-6f) return false;
    float t = -origin.z / direction.z;
    localPoint = glm::vec2(origin + direction * t);
    return true;
}

bool RectTransform::ScreenPointToLocalPoint(glm::vec2 screenPoint, glm::vec2& localPoint) const {
    return ScreenPointToLocalPoint(LocalToWorldMatrix(), screenPoint, localPoint);
}

bool RectTransform::ContainsScreenPoint(glm::vec2 screenPoint) const {
    glm::vec2 local;
    return ScreenPointToLocalPoint(screenPoint, local) && LocalRect().Contains(local);
}

// Components are only appended or removed, so the count plus the identity of the last one
// tells whether the list changed since the parts were looked up.
const UIParts& RectTransform::Parts() const {
    const auto& components = GetGameObject().Components();
    const Component* last = components.back().get();
    // The generation tells a new component from a removed one whose slot it reuses. The initial
    // count of -1 matches no real list, so the first call fills the cache.
    if (components.size() == partsCount && last->SlotIndex() == partsLastSlot &&
        last->SlotGeneration() == partsLastGeneration)
        return parts;
    // Starts from nulls, so a removed component leaves no old pointer behind.
    parts = UIParts{};
    for (size_t i = 1; i < components.size(); ++i) {
        Component* c = components[i].get();
        if (!parts.graphic)
            if (auto* g = dynamic_cast<Graphic*>(c)) {
                parts.graphic = g;
                // Null unless the first graphic is itself a text; a text that comes after another
                // graphic is not picked up.
                parts.text = dynamic_cast<Text*>(g);
                continue;
            }
        if (!parts.group)
            if (auto* g = dynamic_cast<CanvasGroup*>(c)) { parts.group = g; continue; }
        if (!parts.mask)
            if (auto* m = dynamic_cast<RectMask*>(c)) { parts.mask = m; continue; }
        if (!parts.canvas)
            if (auto* cv = dynamic_cast<Canvas*>(c)) { parts.canvas = cv; continue; }
        if (!parts.layoutGroup)
            if (auto* l = dynamic_cast<VerticalLayoutGroup*>(c)) { parts.layoutGroup = l; continue; }
        if (!parts.fitter)
            if (auto* f = dynamic_cast<ContentSizeFitter*>(c)) parts.fitter = f;
    }
    partsCount = components.size();
    partsLastSlot = last->SlotIndex();
    partsLastGeneration = last->SlotGeneration();
    return parts;
}

void RectTransform::Serialize(Fields& fields) {
    // A file's rectangle starts from the defaults, so an anchored position it leaves out is
    // (0, 0). The reader has put this rectangle in place of a plain transform, whose local
    // origin became an anchored position against the parent's pivot: without this, a child of a
    // parent whose pivot is not its middle sat as if it were.
    if (fields.IsReading()) anchoredPosition = glm::vec2(0.0f);
    // Copies of the current values, so that writing has something to store; on reading they go
    // back through the setters below.
    glm::vec3 euler = LocalEulerAngles();
    fields.Field("anchorMin", anchorMin);
    fields.Field("anchorMax", anchorMax);
    fields.Field("pivot", pivot);
    fields.Field("anchoredPosition", anchoredPosition);
    fields.Field("sizeDelta", sizeDelta);
    fields.Field("rotation", euler);
    glm::vec3 scale = LocalScale();
    fields.Field("scale", scale);
    if (fields.IsReading()) {
        SetLocalEulerAngles(euler);
        SetLocalScale(scale);
        // The fields changed the anchored values without their setters, so the local position is
        // derived here, for this element but not its children.
        ApplyPlacement();
    }
}

}  // namespace engine
