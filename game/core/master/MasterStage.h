// One row of the stage table: the stage's goal, time limit, train opening or ending and scene.
#pragma once

#include "game/core/master/MasterElement.h"

#include <cstdint>
#include <string>

namespace game::Master {

enum class MasterStageClearType : std::int32_t {
    Goal = 0,          // reach the goal
    ItemComplete = 1,  // pick up every item
};

enum class MasterStageTrainType : std::int32_t {
    None = 0,
    Ride = 1,     // a clear ends with boarding a train
    StepOff = 2,  // the stage opens with stepping off a train
};

struct MasterStage : MasterElement<std::int32_t> {
    std::int32_t next = -1;  // id of the following stage; -1 after the last
    std::int32_t time = 0;   // time limit, whole seconds
    std::string goalDesc;
    MasterStageClearType clearType = MasterStageClearType::Goal;
    MasterStageTrainType trainType = MasterStageTrainType::None;
    std::string stageName;
    std::string stageSceneName;

    MasterStage() = default;
    MasterStage(std::int32_t id, std::int32_t next, std::int32_t time, std::string goalDesc,
                MasterStageClearType clearType, MasterStageTrainType trainType, std::string stageName,
                std::string stageSceneName);

    // "id" first, then the fields in declaration order. Tables are read strictly: an
    // enumeration value out of range is an error naming the field.
    void Serialize(engine::Fields& fields);
};

}  // namespace game::Master
