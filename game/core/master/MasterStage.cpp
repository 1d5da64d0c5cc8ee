// A stage row and its fields.
#include "game/core/master/MasterStage.h"

#include "engine/assets/Fields.h"

#include <string>
#include <utility>

namespace game::Master {

namespace {

// "expected 0 (None), 1 (Ride) or 2 (StepOff)"
template <std::size_t N>
std::string Expected(const std::array<std::string_view, N>& names) {
    std::string text = "expected ";
    for (std::size_t i = 0; i < N; ++i) {
        // i + 1 == N picks out the last name. With three names, i = 1 puts ", " in front and i = 2
        // puts " or "; with two names only " or " is used.
        if (i > 0) text += i + 1 == N ? " or " : ", ";
        text += std::to_string(i) + " (" + std::string(names[i]) + ")";
    }
    return text;
}

}  // namespace

// The id goes to the MasterElement base, which holds the row's key; the strings are taken by value
// and moved into place.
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
    // The range checks below concern values coming from a table, so writing ends here.
    if (!fields.IsReading()) return;
    // Compared as a number because the enum's underlying type can hold values that have no
    // enumerator. With two names, 0 and 1 pass, while 2 or -1 is reported as "expected 0 (Goal) or
    // 1 (ItemComplete)".
    const auto clear = static_cast<std::int32_t>(clearType);
    if (clear < 0 || clear >= static_cast<std::int32_t>(CLEAR_TYPE_NAMES.size())) fields.Error("clearType", Expected(CLEAR_TYPE_NAMES));
    // The bound comes from the name list, whose size the header ties to the last enumerator, so a
    // new type needs its name added there.
    const auto train = static_cast<std::int32_t>(trainType);
    if (train < 0 || train >= static_cast<std::int32_t>(TRAIN_TYPE_NAMES.size())) fields.Error("trainType", Expected(TRAIN_TYPE_NAMES));
}

}  // namespace game::Master
