// The saved progress record (file "PlayerData"): current stage, coin total, stage records.
#pragma once

#include "game/core/data/StagePlayData.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <deque>
#include <unordered_map>

namespace game {

struct PlayerDataSave {
    std::int32_t currentMasterStageId = 1;
    std::int64_t totalCoins = 0;
    // In creation order. A deque, so a record handed out stays where it is when the list grows.
    std::deque<StagePlayData> stagePlayDataList;
    // Unsaved: stage id -> position in stagePlayDataList of the first record with that id.
    // Positions, not pointers, so the index survives copies of the record.
    std::unordered_map<std::int32_t, std::size_t> stagePlayDataDictionary;
};

void to_json(nlohmann::ordered_json& json, const PlayerDataSave& record);
// Reads the saved fields over the record's current values; unknown keys are ignored.
void from_json(const nlohmann::ordered_json& json, PlayerDataSave& record);

}  // namespace game
