// Owner of the player's progress and settings records for the whole run.
#pragma once

#include "game/core/Singleton.h"
#include "game/core/data/GamePlayerData.h"
#include "game/core/data/GameSettingsData.h"

#include <memory>

namespace game {

class GameDataManager : public Singleton<GameDataManager> {
public:
    // Reads both save files into new records (start-up step). A failure (the files
    // directory cannot be found) reaches the caller and leaves the earlier records.
    void Init();

    // The records; throw std::logic_error before Init. A later Init replaces them, so
    // callers fetch them at each use instead of keeping the reference.
    GamePlayerData& PlayerData();
    GameSettingsData& SettingsData();

private:
    friend class Singleton<GameDataManager>;
    GameDataManager() = default;

    std::unique_ptr<GamePlayerData> playerData;
    std::unique_ptr<GameSettingsData> settingsData;
};

}  // namespace game
