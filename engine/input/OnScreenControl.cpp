// Taking (from the game's input system) and letting go of an on-screen control's virtual control.
#include "engine/input/OnScreenControl.h"

#include "engine/input/InputSystem.h"

namespace engine {

void OnScreenControl::OnEnable() {
    control = VirtualControl(InputSystem::Main(), ControlPathInternal());
}

// Letting go writes zero first, so a control held while its object is switched off does not
// stay held.
void OnScreenControl::OnDisable() { control.Release(); }

void OnScreenControl::SendValueToControl(float value) { control.SendValue(value); }

void OnScreenControl::SendValueToControl(glm::vec2 value) { control.SendValue(value); }

}  // namespace engine
