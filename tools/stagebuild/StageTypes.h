// The stage table's clear and train types, as the stage build reads them: the game's own
// enumerations (game/core/master/MasterStage.h) and their names. Every template expression
// sees them as ClearType.Goal, ClearType.ItemComplete, TrainType.None, TrainType.Ride and
// TrainType.StepOff, so a template compares `trainType == TrainType.StepOff`, never a number.
#pragma once

#include <string_view>

#include "game/core/master/MasterStage.h"
#include "tools/stagebuild/Expression.h"

namespace stagebuild {

using ClearType = game::Master::MasterStageClearType;
using TrainType = game::Master::MasterStageTrainType;

// {"ClearType": {"Goal": 0, "ItemComplete": 1}, "TrainType": {"None": 0, "Ride": 1, "StepOff": 2}}
const Json& StageTypeNames();

// The names a layout writes: "ItemComplete", "StepOff". The values come from a table read by
// the game's own reader, which refuses values out of range.
std::string_view NameOf(ClearType type);
std::string_view NameOf(TrainType type);

}  // namespace stagebuild
