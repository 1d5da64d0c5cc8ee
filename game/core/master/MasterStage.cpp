// Reading a stage row from its JSON object ("id" first, then the fields in declaration order).
#include "game/core/master/MasterStage.h"

#include "game/core/JsonFields.h"

#include <utility>

namespace game::Master {

MasterStage::MasterStage(std::int32_t id, std::int32_t next, std::int32_t time, std::string goalDesc,
                         MasterStageClearType clearType, MasterStageTrainType trainType, std::string stageName,
                         std::string stageSceneName)
    : MasterElement(id),
      next(next),
      time(time),
      goalDesc(std::move(goalDesc)),
      clearType(clearType),
      trainType(trainType),
      stageName(std::move(stageName)),
      stageSceneName(std::move(stageSceneName)) {}

void from_json(const nlohmann::ordered_json& json, MasterStage& row) {
    JsonFields::RequireObject(json, "stage row");
    JsonFields::RejectUnknownKeys(
        json, {"id", "next", "time", "goalDesc", "clearType", "trainType", "stageName", "stageSceneName"}, "stage row");
    ReadFields(json, row);
}

void ReadFields(const nlohmann::ordered_json& json, MasterStage& row) {
    JsonFields::RequireObject(json, "stage row");
    JsonFields::Read(json, "id", row.id);
    JsonFields::Read(json, "next", row.next);
    JsonFields::Read(json, "time", row.time);
    JsonFields::Read(json, "goalDesc", row.goalDesc);
    JsonFields::Read(json, "clearType", row.clearType);
    JsonFields::Read(json, "trainType", row.trainType);
    JsonFields::Read(json, "stageName", row.stageName);
    JsonFields::Read(json, "stageSceneName", row.stageSceneName);
    if (row.clearType != MasterStageClearType::Goal && row.clearType != MasterStageClearType::ItemComplete) {
        JsonFields::FailField("clearType", "0 (Goal) or 1 (ItemComplete)");
    }
    const auto train = static_cast<std::int32_t>(row.trainType);
    if (train < 0 || train > static_cast<std::int32_t>(MasterStageTrainType::StepOff)) {
        JsonFields::FailField("trainType", "0 (None), 1 (Ride) or 2 (StepOff)");
    }
}

}  // namespace game::Master
