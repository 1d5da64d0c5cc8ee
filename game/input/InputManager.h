// The process-wide owner of the game's input actions: the move value for steering, and each
// press of the turn control handed to the one turn callback.
#pragma once

#include <functional>
#include <memory>

#include <glm/vec2.hpp>

#include "engine/input/InputAction.h"
#include "engine/input/InputSystem.h"
#include "game/core/Singleton.h"
#include "game/input/InputSytem.h"
#include "game/input/OwnedCallback.h"

namespace game {

class InputManager : public Singleton<InputManager> {
public:
    // Builds the actions, enables both maps and listens for `Turn` performing. Start-up calls it
    // once; calling it again starts over with new actions on the given system.
    void Init(engine::InputSystem& system = engine::InputSystem::Main());
    void Enable();
    void Disable();

    // The current value of `Move`, not normalised; (0, 0) before Init.
    glm::vec2 LeftStick() const;

    void OnTurn(const engine::InputAction::CallbackContext& context);
    // Replaces the turn callback. The move state passes its owner's liveness check, so a turn
    // pressed after that owner is destroyed calls nothing:
    //   SetTurn(OwnedCallback::For(ownerHandle, [ownerHandle] { ownerHandle->Turn(); }));
    void SetTurn(OwnedCallback callback) { onTurn = std::move(callback); }
    void SetTurn(std::function<void()> callback, std::function<bool()> alive) {
        onTurn = OwnedCallback(std::move(callback), std::move(alive));
    }

    std::unique_ptr<InputSytem> inputActions;
    OwnedCallback onTurn;

private:
    friend class Singleton<InputManager>;
    friend std::default_delete<InputManager>;
    InputManager() = default;
    ~InputManager() = default;
};

}  // namespace game
