// Pressing, dragging and releasing the on-screen stick.
#include "game/ui/controls/OnScreenStickCustom.h"

#include <stdexcept>

#include "engine/assets/Fields.h"
#include "engine/core/GameObject.h"
#include "game/ui/controls/StickMath.h"

namespace game {

namespace {
// Turns pointer events into positions for a knob and its base and into a value for the stick
// control. Start has to come first, since it records the rest positions and the squared distance
// that drags are compared with. A press puts both parts under the finger, a drag moves the knob
// and may pull the base along, and a release puts both back and sends zero.
void RequireEvent(const engine::PointerEventData* eventData) {
    if (!eventData) throw std::invalid_argument("eventData");
}

}  // namespace

void OnScreenStickCustom::Start() {
    // The square of the distance, not its root, to match the squared length in OnDrag. It is taken
    // once, so distanceTopToBase must be set by now.
    distanceSqrt = distanceTopToBase * distanceTopToBase;
    initStickTopPos = glm::vec3(StickMath::Anchored(stickTop), 0.0f);
    initStickBasePos = glm::vec3(StickMath::Anchored(stickBase), 0.0f);
}

glm::vec2 OnScreenStickCustom::LocalPoint(glm::vec2 screenPoint) const {
    for (engine::GameObject* o = GetGameObject().Parent(); o; o = o->Parent()) {
        auto* rect = dynamic_cast<engine::RectTransform*>(&o->GetTransform());
        if (!rect) continue;
        glm::vec2 local(0.0f);
        rect->ScreenPointToLocalPoint(screenPoint, local);
        return local;
    }
    return screenPoint;
}

void OnScreenStickCustom::OnPointerDown(engine::PointerEventData* eventData) {
    RequireEvent(eventData);
    m_PointerDownPos = LocalPoint(eventData->position);
    startPos = eventData->position;
    StickMath::Place(stickTop, m_PointerDownPos);
    StickMath::Place(stickBase, m_PointerDownPos);
}

// The offset sent is the one measured before the base follows, so a long drag sends more than
// distanceTopToBase.
void OnScreenStickCustom::OnDrag(engine::PointerEventData* eventData) {
    RequireEvent(eventData);
    glm::vec2 point = LocalPoint(eventData->position);
    StickMath::Place(stickTop, point);
    glm::vec2 offset = StickMath::Anchored(stickTop) - StickMath::Anchored(stickBase);
    float squared = StickMath::SquaredLength(offset);
    // With distanceTopToBase 100 and an offset of (150, 0), 22500 exceeds 10000, so the base lands
    // 100 units left of the finger while (150, 0) is sent.
    if (squared > distanceSqrt) StickMath::Place(stickBase, point - distanceTopToBase * StickMath::Direction(offset));
    if (squared > m_MovementRange) SendValueToControl(offset);
}

void OnScreenStickCustom::OnPointerUp(engine::PointerEventData&) {
    ResetPosition();
    SendValueToControl(glm::vec2(0.0f));
}

void OnScreenStickCustom::ResetPosition() {
    StickMath::Place(stickTop, glm::vec2(initStickTopPos));
    StickMath::Place(stickBase, glm::vec2(initStickBasePos));
}

void OnScreenStickCustom::Serialize(engine::Fields& fields) {
    fields.Field("stickTop", stickTop);
    fields.Field("stickBase", stickBase);
    fields.Field("distanceTopToBase", distanceTopToBase);
    // Read before the current key, so that a value stored under m_MovementRange has the last word.
    if (fields.IsReading()) fields.Field("movementRange", m_MovementRange);  // the older key
    fields.Field("m_MovementRange", m_MovementRange);
    fields.Field("m_ControlPath", m_ControlPath);
}

}  // namespace game
