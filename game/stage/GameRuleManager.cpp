// The step-off event.
#include "game/stage/GameRuleManager.h"

#include "game/core/ActionExtensions.h"

namespace game {

void GameRuleManager::StepOff() { ActionExtensions::Call(OnStepOff); }

}  // namespace game
