// One row of the stage table: the stage's goal, time limit, train opening or ending and scene.
#pragma once

#include "game/core/master/MasterElement.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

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

// The values' names, indexed by value: the stage layouts and the stage templates write the
// types by these names, and the table reader names them in its errors.
inline constexpr std::array<std::string_view, 2> CLEAR_TYPE_NAMES = {"Goal", "ItemComplete"};
inline constexpr std::array<std::string_view, 3> TRAIN_TYPE_NAMES = {"None", "Ride", "StepOff"};
static_assert(CLEAR_TYPE_NAMES.size() == static_cast<std::size_t>(MasterStageClearType::ItemComplete) + 1);
static_assert(TRAIN_TYPE_NAMES.size() == static_cast<std::size_t>(MasterStageTrainType::StepOff) + 1);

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
