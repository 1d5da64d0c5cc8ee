// StageManager: the stage scene's registry of what the play needs to find: the player
// character, the main light, the goal, the trains and the first point of the walk into a
// train. The train operations reach every listed train in list order.
#pragma once

#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Transform.h"
#include "engine/render/Light.h"
#include "game/characters/GoalRunStage.h"
#include "game/core/SingletonComponent.h"

namespace game {

class PlayableCharacter;
class Train;

class StageManager : public SingletonComponent<StageManager>, public GoalRunStage {
public:
    engine::Handle<game::PlayableCharacter> playableCharacter;
    engine::Handle<engine::Light> mainLight;
    engine::Handle<engine::Transform> goal;          // the player takes its rotation after the goal run
    std::vector<engine::Handle<game::Train>> trainList;
    engine::Handle<engine::Transform> rideMidpoint;  // optional

    game::PlayableCharacter* PlayableCharacter() const;
    engine::Light* MainLight() const override { return mainLight.Get(); }
    engine::Transform* Goal() const override { return goal.Get(); }
    const std::vector<engine::Handle<game::Train>>& TrainList() const { return trainList; }
    engine::Transform* RideMidpoint() const { return rideMidpoint.Get(); }

    // Each calls the train operation of the same name on every train; gone entries are skipped.
    void OpenDoors(bool reverse);
    void CloseDoors(bool reverse);
    void RideTrain();
    void StepOffTrain();

    void Serialize(engine::Fields& fields) override;
};

}  // namespace game
