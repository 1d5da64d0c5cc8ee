// An input action: a named value (Value, Button or PassThrough) fed by its bindings, with
// started/performed/canceled callbacks fired during the input system's update.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/input/InputCallbackList.h"
#include "engine/input/ResolvedBinding.h"

namespace engine {

class InputActionMap;
class InputControl;

enum class InputActionType { Value, Button, PassThrough };
enum class InputActionPhase { Disabled, Waiting, Started, Performed, Canceled };

class InputAction {
public:
    // What a callback learns: valid for the duration of the call only.
    class CallbackContext {
    public:
        CallbackContext(InputAction& action, InputActionPhase phase, InputControl* control, glm::vec2 value)
            : action(&action), phase(phase), control(control), value(value) {}
        InputAction& Action() const { return *action; }
        InputActionPhase Phase() const { return phase; }
        // The control that drove the action; null when a canceled action has none left.
        InputControl* Control() const { return control; }
        template <typename T>
        T ReadValue() const { return InputAction::Convert<T>(value); }
        bool ReadValueAsButton() const;

    private:
        InputAction* action;
        InputActionPhase phase;
        InputControl* control;
        glm::vec2 value;
    };

    InputAction(InputActionMap& map, std::string name, std::string id, InputActionType type,
                std::string expectedControlType, bool initialStateCheck);
    InputAction(const InputAction&) = delete;
    InputAction& operator=(const InputAction&) = delete;

    const std::string& Name() const { return name; }
    const std::string& Id() const { return id; }
    InputActionType Type() const { return type; }
    const std::string& ExpectedControlType() const { return expectedControlType; }
    bool InitialStateCheck() const { return initialStateCheck; }
    InputActionMap& ActionMap() const { return map; }
    // True when a binding's `action` text refers to this action (by name or id).
    bool Names(std::string_view actionText) const;

    // Disabling an actuated action reports it canceled.
    void Enable();
    void Disable();
    bool Enabled() const { return enabled; }
    InputActionPhase Phase() const { return phase; }

    // The value as of the last input update; zero while nothing is actuated.
    template <typename T>
    T ReadValue() const { return Convert<T>(value); }
    bool IsPressed() const { return pressed; }
    InputControl* ActiveControl() const { return activeControl; }

    // Subscribers; see InputCallbackList for what a callback may do.
    InputCallbackList<CallbackContext> OnStarted;
    InputCallbackList<CallbackContext> OnPerformed;
    InputCallbackList<CallbackContext> OnCanceled;

    // Reads the bindings and fires callbacks. False when a callback destroyed this action.
    bool Evaluate();
    // Forgets the resolved controls (a device went, or the asset's mask changed); the next
    // evaluation resolves again. The value read so far stays until then.
    void InvalidateBindings();

private:
    template <typename T>
    static T Convert(glm::vec2 v) {
        static_assert(std::is_same_v<T, float> || std::is_same_v<T, glm::vec2>, "float or glm::vec2");
        if constexpr (std::is_same_v<T, float>) return v.x; else return v;
    }
    void ResolveIfStale();
    Actuation MostActuated() const;
    bool Fire(const InputCallbackList<CallbackContext>& list, InputActionPhase firedPhase);
    bool EvaluateValue();
    bool EvaluateButton();
    bool EvaluatePassThrough();
    bool Cancel();
    void TakeBaseline();

    InputActionMap& map;
    std::string name;
    std::string id;
    InputActionType type;
    std::string expectedControlType;
    bool initialStateCheck;

    bool enabled = false;
    InputActionPhase phase = InputActionPhase::Disabled;
    glm::vec2 value{0.0f};
    InputControl* activeControl = nullptr;
    bool pressed = false;
    bool waitForRelease = false;  // a control held at Enable is ignored until it lets go
    std::vector<ResolvedBinding> resolved;
    uint64_t resolveStamp = UINT64_MAX;
    std::shared_ptr<char> lifeToken = std::make_shared<char>();
};

}  // namespace engine
