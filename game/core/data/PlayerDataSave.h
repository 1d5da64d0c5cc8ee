// The saved progress record (file "PlayerData"): current stage, coin total, stage records.
#pragma once

#include "game/core/data/StagePlayData.h"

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

    // The saved keys in declaration order, the index left out. A negative coin total is
    // read as 0.
    void Serialize(engine::Fields& fields);
};

}  // namespace game
