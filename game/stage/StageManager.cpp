// The registry's fields.
#include "game/stage/StageManager.h"

#include "engine/assets/Fields.h"
#include "game/characters/PlayableCharacter.h"
#include "game/stage/Train.h"

namespace game {

// Gives the rest of the stage one place to resolve scene handles and to send door and walk orders
// to every listed train. The train operations share one helper and differ only in the call they
// pass to it. The getter can return null, so callers check it; its return type is written
// game::PlayableCharacter because the method's own name hides the class inside StageManager.
game::PlayableCharacter* StageManager::PlayableCharacter() const { return playableCharacter.Get(); }

namespace {
// Handles are resolved one by one just before the call, so an empty entry never reaches the
// operation. The operation must not add to or remove from the list, which is iterated by
// reference.
template <typename Operation>
void ForEachTrain(const std::vector<engine::Handle<Train>>& trains, Operation operation) {
    for (const engine::Handle<Train>& handle : trains)
        if (Train* train = handle.Get()) operation(*train);
}
}  // namespace

void StageManager::OpenDoors(bool reverse) {
    ForEachTrain(trainList, [reverse](Train& t) { t.OpenDoors(reverse); });
}

void StageManager::CloseDoors(bool reverse) {
    ForEachTrain(trainList, [reverse](Train& t) { t.CloseDoors(reverse); });
}

void StageManager::RideTrain() {
    ForEachTrain(trainList, [](Train& t) { t.RideTrain(); });
}

void StageManager::StepOffTrain() {
    ForEachTrain(trainList, [](Train& t) { t.StepOffTrain(); });
}

void StageManager::Serialize(engine::Fields& fields) {
    fields.Field("playableCharacter", playableCharacter);
    fields.Field("mainLight", mainLight);
    fields.Field("goal", goal);
    fields.Field("trainList", trainList);
    fields.Field("rideMidpoint", rideMidpoint);
}

}  // namespace game
