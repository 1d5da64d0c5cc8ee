// Progress record operations over the saved PlayerDataSave.
#include "game/core/data/GamePlayerData.h"

#include "engine/core/Log.h"
#include "game/core/save/SaveManager.h"

#include <limits>

namespace game {

namespace {
// Keeps the player's progress in one record loaded at construction. Stage entries sit in a list,
// and a dictionary maps each stage id to its index there, so the two must grow together. Changes
// stay in memory until Save writes them.
constexpr std::int64_t COIN_MAX = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t COIN_MIN = std::numeric_limits<std::int64_t>::min();
}  // namespace

GamePlayerData::GamePlayerData() : playerDataSave(Save::SaveManager::Load<PlayerDataSave>(FILE_NAME)) {
    auto& list = playerDataSave.stagePlayDataList;
    // try_emplace keeps an existing entry: ids 5, 7, 5 give 5 -> 0 and 7 -> 1, and the third
    // record is never looked up.
    for (std::size_t i = 0; i < list.size(); ++i) playerDataSave.stagePlayDataDictionary.try_emplace(list[i].masterStageId, i);
}

StagePlayData& GamePlayerData::GetStagePlayData(std::int32_t masterStageId) {
    auto& list = playerDataSave.stagePlayDataList;
    // list.size() is the index the new record will get, so a successful insert must be followed by
    // exactly one push_back.
    const auto [it, inserted] = playerDataSave.stagePlayDataDictionary.try_emplace(masterStageId, list.size());
    if (inserted) {
        StagePlayData created;
        created.masterStageId = masterStageId;
        created.state = StagePlayData::HIDE;
        list.push_back(created);
    }
    return list[it->second];
}

void GamePlayerData::Progress(std::int32_t nextMasterStageId) {
    if (nextMasterStageId == -1) {
        engine::Log::Info("Not Exist Next Stage");
        return;
    }
    playerDataSave.currentMasterStageId = nextMasterStageId;
    StagePlayData& next = GetStagePlayData(nextMasterStageId);
    // Only a hidden stage is lifted; one already further on keeps its state when it becomes
    // current again.
    if (next.state <= StagePlayData::HIDE) next.state = StagePlayData::NEW;
}

void GamePlayerData::AddCoin(std::int32_t coins) {
    std::int64_t sum = 0;
    if (__builtin_add_overflow(playerDataSave.totalCoins, static_cast<std::int64_t>(coins), &sum)) {
        // A sum can overflow only in the direction of the sign of coins, so that sign picks the
        // limit.
        sum = coins > 0 ? COIN_MAX : COIN_MIN;
    }
    playerDataSave.totalCoins = sum;
}

void GamePlayerData::SubCoin(std::int64_t coins) {
    std::int64_t rest = 0;
    if (__builtin_sub_overflow(playerDataSave.totalCoins, coins, &rest)) {
        rest = coins < 0 ? COIN_MAX : 0;
    }
    // With 10 coins, subtracting 25 leaves -15, which is stored as 0.
    playerDataSave.totalCoins = std::max<std::int64_t>(0, rest);
}

void GamePlayerData::Save() { Save::SaveManager::Save(playerDataSave, FILE_NAME); }

}  // namespace game
