// JSON form of PlayerDataSave: keys in declaration order, the index left out.
#include "game/core/data/PlayerDataSave.h"

#include "game/core/JsonFields.h"

namespace game {

void to_json(nlohmann::ordered_json& json, const PlayerDataSave& record) {
    json = nlohmann::ordered_json::object();
    json["currentMasterStageId"] = record.currentMasterStageId;
    json["totalCoins"] = record.totalCoins;
    auto& list = json["stagePlayDataList"] = nlohmann::ordered_json::array();
    for (const StagePlayData& stage : record.stagePlayDataList) to_json(list.emplace_back(), stage);
}

void from_json(const nlohmann::ordered_json& json, PlayerDataSave& record) {
    JsonFields::RequireObject(json, "progress record");
    JsonFields::Read(json, "currentMasterStageId", record.currentMasterStageId);
    JsonFields::Read(json, "totalCoins", record.totalCoins);
    JsonFields::Read(json, "stagePlayDataList", record.stagePlayDataList);
}

}  // namespace game
