// The lock-out of button actions.
#include "game/ui/framework/ButtonAction.h"

#include "engine/core/Time.h"

namespace game {

ButtonAction::ButtonAction(std::function<void()> action, ButtonSE se, float lockOut)
    : buttonSE(se), interval(lockOut), onAction(std::move(action)) {}

void ButtonAction::OnAction(bool interactive) {
    if (!onAction) return;
    double now = engine::Time::RealtimeSinceStartup();
    // Exactly the lock-out (give or take the frame-time slack) is still inside it.
    if (now <= prevActionTime + static_cast<double>(interval) + engine::Time::TIME_SLACK) return;
    // Kept alive over the call: the action may replace the button's action (and so this one).
    auto action = onAction;
    prevActionTime = now;
    if (interactive) {
        PlaySE(buttonSE);
        action();
    }
}

void ButtonAction::PlaySE(ButtonSE) {}

}  // namespace game
