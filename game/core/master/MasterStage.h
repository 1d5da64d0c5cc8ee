// One row of the stage table: the stage's goal, time limit, train opening or ending and scene.
#pragma once

#include "game/core/master/MasterElement.h"

#include <nlohmann/json.hpp>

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
};

// Reads the row's keys from a JSON object: a missing key keeps the field's value, a key the
// row does not have is ignored, a wrong type or an enumeration value out of range throws
// std::runtime_error naming the field.
void ReadFields(const nlohmann::ordered_json& json, MasterStage& row);
// Strict, for the shipped table asset: an unknown key throws too.
void from_json(const nlohmann::ordered_json& json, MasterStage& row);

}  // namespace game::Master
