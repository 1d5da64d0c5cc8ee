// OnScreenStickCustom: an on-screen stick that follows the finger. The knob goes where the
// finger is, the base trails it at a set distance, and the knob's offset from the base (in
// canvas units, not normalised) is written into the stick control.
#pragma once

#include <string>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Handle.h"
#include "engine/input/OnScreenControl.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/RectTransform.h"

namespace game {

// Points are the pointer's screen position in the rectangle of this control's parent (the
// first rectangle from the parent up); the knob and the base are placed by anchored position
// in that rectangle, so they sit beside this control with anchors at the parent's pivot.
// An offset is sent only when its squared length passes movementRange (with the default 50,
// offsets up to about 7.07 units send nothing); otherwise the control keeps the last value
// sent until the finger is lifted, which sends (0, 0).
class OnScreenStickCustom : public engine::OnScreenControl,
                            public engine::PointerDownHandler,
                            public engine::PointerUpHandler,
                            public engine::DragHandler {
public:
    engine::Handle<engine::RectTransform> stickTop;
    engine::Handle<engine::RectTransform> stickBase;
    float distanceTopToBase = 0.0f;  // canvas units the knob may lead the base

    float movementRange() const { return m_MovementRange; }
    void setMovementRange(float value) { m_MovementRange = value; }

    std::string ControlPathInternal() const override { return m_ControlPath; }
    void SetControlPathInternal(const std::string& path) override { m_ControlPath = path; }

    // The pointer forms reject a missing event with std::invalid_argument naming "eventData".
    void OnPointerDown(engine::PointerEventData* eventData);
    void OnDrag(engine::PointerEventData* eventData);
    void OnPointerDown(engine::PointerEventData& eventData) override { OnPointerDown(&eventData); }
    void OnDrag(engine::PointerEventData& eventData) override { OnDrag(&eventData); }
    void OnPointerUp(engine::PointerEventData& eventData) override;
    // Knob and base back where they were before the first frame.
    void ResetPosition();

    // Before the first frame: the rest positions and the squared trailing distance.
    void Start() override;
    void Serialize(engine::Fields& fields) override;

private:
    glm::vec2 LocalPoint(glm::vec2 screenPoint) const;

    glm::vec3 initStickTopPos{0.0f};
    glm::vec3 initStickBasePos{0.0f};
    float distanceSqrt = 0.0f;
    glm::vec2 startPos{0.0f};  // screen position of the last press
    float m_MovementRange = 50.0f;
    std::string m_ControlPath;
    glm::vec2 m_PointerDownPos{0.0f};
};

}  // namespace game
