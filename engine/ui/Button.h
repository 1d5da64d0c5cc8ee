// Button: raises OnClick when clicked while active, enabled and interactable. Its own
// interactable flag is ANDed with the enclosing canvas groups'. Press state is kept for
// subclasses (pressed from pointer down until pointer up).
#pragma once

#include "engine/core/Component.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/UIEvent.h"

namespace engine {

class Button : public Component, public PointerDownHandler, public PointerUpHandler, public PointerClickHandler {
public:
    bool interactable = true;  // the button's own setting
    UIEvent OnClick;

    // Its own setting and every enclosing canvas group's.
    bool IsInteractable() const;
    bool IsPressed() const { return pressed; }

    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;
    void OnPointerClick(PointerEventData& eventData) override;

    void Serialize(Fields& fields) override;

private:
    bool pressed = false;
};

}  // namespace engine
