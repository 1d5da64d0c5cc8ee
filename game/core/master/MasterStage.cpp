// A stage row and its fields.
#include "game/core/master/MasterStage.h"

#include "engine/assets/Fields.h"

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

void MasterStage::Serialize(engine::Fields& fields) {
    fields.Field("id", id);
    fields.Field("next", next);
    fields.Field("time", time);
    fields.Field("goalDesc", goalDesc);
    fields.Field("clearType", clearType);
    fields.Field("trainType", trainType);
    fields.Field("stageName", stageName);
    fields.Field("stageSceneName", stageSceneName);
    if (!fields.IsReading()) return;
    if (clearType != MasterStageClearType::Goal && clearType != MasterStageClearType::ItemComplete)
        fields.Error("clearType", "expected 0 (Goal) or 1 (ItemComplete)");
    const auto train = static_cast<std::int32_t>(trainType);
    if (train < 0 || train > static_cast<std::int32_t>(MasterStageTrainType::StepOff))
        fields.Error("trainType", "expected 0 (None), 1 (Ride) or 2 (StepOff)");
}

}  // namespace game::Master
