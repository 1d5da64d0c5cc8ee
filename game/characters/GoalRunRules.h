// GoalRunRules: what the player's goal run asks of the stage's rules: how far to run on past the
// goal. The stage's GameRuleManager answers it; the player finds it among the loaded scenes and
// knows nothing more of the rule hub.
#pragma once

namespace game {

class GoalRunRules {
public:
    virtual ~GoalRunRules() = default;
    // Metres; 0 or less for none.
    virtual float WinningRunDistance() const = 0;
};

}  // namespace game
