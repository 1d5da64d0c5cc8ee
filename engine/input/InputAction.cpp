// Phases of input actions: how Value, Button and PassThrough actions turn control changes
// into started, performed and canceled callbacks.
#include "engine/input/InputAction.h"

#include <glm/geometric.hpp>

#include "engine/input/InputActionAsset.h"
#include "engine/input/InputActionMap.h"
#include "engine/input/InputControl.h"
#include "engine/input/InputSystem.h"

namespace engine {

bool InputAction::CallbackContext::ReadValueAsButton() const {
    return glm::length(value) >= InputControl::PRESS_POINT;
}

InputAction::InputAction(InputActionMap& map, std::string name, std::string id, InputActionType type,
                         std::string expectedControlType, bool initialStateCheck)
    : map(map), name(std::move(name)), id(std::move(id)), type(type),
      expectedControlType(std::move(expectedControlType)), initialStateCheck(initialStateCheck) {}

bool InputAction::Names(std::string_view actionText) const {
    return InputNameEquals(actionText, name) || (!id.empty() && actionText == id);
}

void InputAction::Enable() {
    if (enabled) return;
    enabled = true;
    phase = InputActionPhase::Waiting;
    value = glm::vec2(0.0f);
    activeControl = nullptr;
    pressed = false;
    waitForRelease = false;
    ResolveIfStale();
    for (ResolvedBinding& binding : resolved) binding.lastValue = glm::vec2(0.0f);
    if (!initialStateCheck && type != InputActionType::Value) TakeBaseline();
}

// Without the initial state check, what is already held when the action is enabled is not news.
void InputAction::TakeBaseline() {
    if (type == InputActionType::PassThrough) {
        for (ResolvedBinding& binding : resolved) binding.lastValue = binding.Read().value;
        return;
    }
    waitForRelease = MostActuated().magnitude > 0.0f;
}

void InputAction::Disable() {
    if (!enabled) return;
    enabled = false;
    bool active = phase == InputActionPhase::Started || phase == InputActionPhase::Performed;
    InputControl* control = activeControl;
    value = glm::vec2(0.0f);
    activeControl = nullptr;
    pressed = false;
    phase = InputActionPhase::Disabled;
    if (active) OnCanceled.Invoke(CallbackContext(*this, InputActionPhase::Canceled, control, value));
}

bool InputAction::Evaluate() {
    if (!enabled) return true;
    std::weak_ptr<char> alive = lifeToken;
    ResolveIfStale();
    switch (type) {
        case InputActionType::Value: EvaluateValue(); break;
        case InputActionType::Button: EvaluateButton(); break;
        case InputActionType::PassThrough: EvaluatePassThrough(); break;
    }
    return !alive.expired();
}

void InputAction::ResolveIfStale() {
    InputSystem* system = map.Asset().System();
    uint64_t stamp = system ? system->DevicesVersion() : 0;
    if (stamp == resolveStamp) return;
    resolveStamp = stamp;
    resolved = ResolvedBinding::ResolveAll(*this);
    activeControl = nullptr;  // it may have belonged to a device that is gone
}

void InputAction::InvalidateBindings() {
    resolveStamp = UINT64_MAX;
    resolved.clear();
    activeControl = nullptr;
}

// Most actuated binding wins; on a tie the earlier binding keeps it.
Actuation InputAction::MostActuated() const {
    Actuation best;
    for (const ResolvedBinding& binding : resolved) {
        Actuation a = binding.Read();
        if (a.magnitude > best.magnitude) best = a;
    }
    return best;
}

// False when the callbacks destroyed or disabled this action: the caller must stop.
bool InputAction::Fire(const InputCallbackList<CallbackContext>& list, InputActionPhase firedPhase) {
    phase = firedPhase;
    return list.Invoke(CallbackContext(*this, firedPhase, activeControl, value)) && enabled;
}

bool InputAction::Cancel() {
    value = glm::vec2(0.0f);
    pressed = false;
    bool keep = Fire(OnCanceled, InputActionPhase::Canceled);
    if (!keep) return false;
    activeControl = nullptr;
    if (phase == InputActionPhase::Canceled) phase = InputActionPhase::Waiting;
    return true;
}

bool InputAction::EvaluateValue() {
    Actuation a = MostActuated();
    if (a.magnitude <= 0.0f) return phase == InputActionPhase::Waiting || Cancel();
    bool starting = phase == InputActionPhase::Waiting;
    bool changed = starting || a.value != value;
    value = a.value;
    activeControl = a.control;
    pressed = a.magnitude >= InputControl::PRESS_POINT;
    if (starting && !Fire(OnStarted, InputActionPhase::Started)) return false;
    return !changed || Fire(OnPerformed, InputActionPhase::Performed);
}

// Performs once when the press point is crossed upward; holding and releasing perform nothing.
bool InputAction::EvaluateButton() {
    Actuation a = MostActuated();
    if (waitForRelease) {
        if (a.magnitude > 0.0f) return true;
        waitForRelease = false;
    }
    if (a.magnitude <= 0.0f) return phase == InputActionPhase::Waiting || Cancel();
    bool wasPressed = pressed;
    value = a.value;
    activeControl = a.control;
    pressed = a.magnitude >= InputControl::PRESS_POINT;
    if (phase == InputActionPhase::Waiting && !Fire(OnStarted, InputActionPhase::Started)) return false;
    return !(pressed && !wasPressed) || Fire(OnPerformed, InputActionPhase::Performed);
}

// Reports every change of every binding, the zero value included.
bool InputAction::EvaluatePassThrough() {
    for (size_t i = 0; i < resolved.size(); ++i) {
        Actuation a = resolved[i].Read();
        if (a.value == resolved[i].lastValue) continue;
        resolved[i].lastValue = a.value;
        value = a.value;
        activeControl = a.control;
        pressed = a.magnitude >= InputControl::PRESS_POINT;
        if (!Fire(OnPerformed, InputActionPhase::Performed)) return false;
    }
    return true;
}

}  // namespace engine
