// GameRuleManager: the stage scene's rule hub. The stage play loop hangs its handlers on the
// goal and the end of the step-off opening here; a Goal stores how far the player runs on past
// it before raising OnGoal.
#pragma once

#include <functional>

#include "game/characters/GoalRunRules.h"
#include "game/core/SingletonComponent.h"

namespace game {

class GameRuleManager : public SingletonComponent<GameRuleManager>, public GoalRunRules {
public:
    std::function<void()> OnGoal;     // one handler; an assignment replaces it
    std::function<void()> OnStepOff;  // one handler

    float WinningRunDistance() const override { return winningRunDistance; }
    void SetWinningRunDistance(float dist) { winningRunDistance = dist; }
    // Raises OnStepOff when it is set.
    void StepOff();

private:
    float winningRunDistance = 0.0f;  // metres; 0 until the player enters a Goal
};

}  // namespace game
