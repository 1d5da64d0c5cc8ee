// Start-up, the move value and the turn callback of the input manager.
#include "game/input/InputManager.h"

namespace game {

void InputManager::Init(engine::InputSystem& system) {
    inputActions = std::make_unique<InputSytem>(system);
    inputActions->asset().Enable();
    // The manager lives for the whole run and owns the action, so `this` outlives the listener.
    inputActions->Player().Turn()->OnPerformed.Add([this](const auto& context) { OnTurn(context); });
}

void InputManager::Enable() {
    if (inputActions) inputActions->asset().Enable();
}

void InputManager::Disable() {
    if (inputActions) inputActions->asset().Disable();
}

glm::vec2 InputManager::LeftStick() const {
    if (!inputActions) return glm::vec2(0.0f);
    return inputActions->Player().Move()->ReadValue<glm::vec2>();
}

void InputManager::OnTurn(const engine::InputAction::CallbackContext&) { onTurn.Invoke(); }

}  // namespace game
