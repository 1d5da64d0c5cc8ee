// ButtonAction: a button's callback behind a lock-out of real time.
#pragma once

#include <functional>

#include "game/ui/framework/ButtonSE.h"

namespace game {

// A press runs the action only when more than `interval` seconds of real time (unaffected by
// the time scale) have passed since the last press outside the lock-out, and only when the
// button is interactable; a press outside the lock-out on a non-interactable button runs
// nothing but starts a new lock-out. The lock-out starts at 0, so presses in the first 0.5 s
// are dropped.
class ButtonAction {
public:
    static constexpr float DEFAULT_INTERVAL = 0.5f;  // seconds of real time

    ButtonAction(std::function<void()> action, ButtonSE se, float interval);

    void OnAction(bool interactive);
    void SetSE(ButtonSE se) { buttonSE = se; }
    ButtonSE SE() const { return buttonSE; }
    float Interval() const { return interval; }

private:
    void PlaySE(ButtonSE se);

    ButtonSE buttonSE = ButtonSE::None;
    float interval = DEFAULT_INTERVAL;
    double prevActionTime = 0.0;  // real time of the last press outside the lock-out
    std::function<void()> onAction;
};

}  // namespace game
