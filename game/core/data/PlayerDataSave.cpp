// Saved form of PlayerDataSave.
#include "game/core/data/PlayerDataSave.h"

#include "engine/assets/Fields.h"

namespace game {

// Maps the stage id, coin total and stage records to their keys; the index is not filled here, so
// a loaded record starts with an empty one.
void PlayerDataSave::Serialize(engine::Fields& fields) {
    fields.Field("currentMasterStageId", currentMasterStageId);
    fields.FieldWithin("totalCoins", totalCoins, [](std::int64_t n) { return n >= 0; }, "0 or more");
    fields.Field("stagePlayDataList", stagePlayDataList);
}

}  // namespace game
