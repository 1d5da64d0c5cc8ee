// The player's progress: which stage is current, the coin total and one record per stage.
#pragma once

#include "game/core/data/PlayerDataSave.h"

#include <cstdint>

namespace game {

class GamePlayerData {
public:
    static constexpr const char* FILE_NAME = "PlayerData";

    // Reads "PlayerData" (a missing, empty or unreadable file gives the default record) and
    // indexes the stage records, the first record of an id winning.
    // Throws sdk::FilesDirectoryError when the files directory cannot be found.
    GamePlayerData();

    // The stage's record, appended as HIDE when missing. The reference stays valid for the
    // whole life of this object (records are never removed; the list never moves them).
    StagePlayData& GetStagePlayData(std::int32_t masterStageId);
    std::int32_t GetCurrentMasterStageId() const { return playerDataSave.currentMasterStageId; }
    // Makes a stage current and lifts it from HIDE to NEW; -1 only logs "Not Exist Next Stage".
    void Progress(std::int32_t nextMasterStageId);
    std::int64_t GetCoin() const { return playerDataSave.totalCoins; }
    // Adds to the total, saturating at the 64-bit limits instead of overflowing.
    void AddCoin(std::int32_t coins);
    // Subtracts from the total, never going below 0.
    void SubCoin(std::int64_t coins);
    // Writes "PlayerData" at once. Throws Save::SaveError or sdk::FilesDirectoryError; the
    // values in memory are kept either way.
    void Save();

    const PlayerDataSave& GetSaveData() const { return playerDataSave; }

private:
    PlayerDataSave playerDataSave;
};

}  // namespace game
