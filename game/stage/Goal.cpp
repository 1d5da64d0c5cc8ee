// The goal's trigger.
#include "game/stage/Goal.h"

#include "engine/assets/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "game/core/ActionExtensions.h"
#include "game/stage/GameRuleManager.h"

namespace game {

// Passes the player's arrival to the GameRuleManager. The distance is stored before OnGoal is
// raised, so a handler that reads it gets this goal's value; without a manager the entry is
// dropped.
void Goal::OnTriggerEnter(engine::Collider& other) {
    if (!other.GetGameObject().CompareTag("Player")) return;
    GameRuleManager* rules = GameRuleManager::Instance();
    if (!rules) return;
    rules->SetWinningRunDistance(winningRunDistance);
    ActionExtensions::Call(rules->OnGoal);
}

void Goal::Serialize(engine::Fields& fields) { fields.Field("winningRunDistance", winningRunDistance); }

}  // namespace game
