// Button: raises OnClick when clicked while active, enabled and interactable. Its own
// interactable flag is ANDed with the enclosing canvas groups'. While pressed (from pointer
// down until pointer up, or until the pointer leaves it) it shows that it is held: its target
// graphic is tinted, or the button shrinks a little, as its transition says.
#pragma once

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/UIEvent.h"

namespace engine {

class Button : public Component,
               public PointerDownHandler,
               public PointerUpHandler,
               public PointerClickHandler,
               public PointerExitHandler {
public:
    enum class Transition { None = 0, ColorTint = 1, Scale = 2 };
    static constexpr glm::vec4 DEFAULT_PRESSED_COLOR{0.78f, 0.78f, 0.78f, 1.0f};
    static constexpr float DEFAULT_PRESSED_SCALE = 0.95f;

    bool interactable = true;  // the button's own setting
    Transition transition = Transition::ColorTint;
    Handle<Graphic> targetGraphic;  // tinted while pressed; unset: the first graphic on the button
    glm::vec4 pressedColor = DEFAULT_PRESSED_COLOR;  // multiplies the target's colour
    float pressedScale = DEFAULT_PRESSED_SCALE;      // times the button's scale while pressed
    UIEvent OnClick;

    // Its own setting and every enclosing canvas group's.
    bool IsInteractable() const;
    bool IsPressed() const { return pressed; }

    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;
    void OnPointerClick(PointerEventData& eventData) override;
    void OnPointerExit(PointerEventData& eventData) override;
    void OnDisable() override;

    void Serialize(Fields& fields) override;

private:
    void SetPressed(bool flag);
    Graphic* Target() const;

    bool pressed = false;
    glm::vec3 restScale{1.0f};  // the scale before a Scale transition shrank it
};

}  // namespace engine
