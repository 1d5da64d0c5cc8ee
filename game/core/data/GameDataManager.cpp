// GameDataManager: reads the two records once at start-up and hands them out.
#include "game/core/data/GameDataManager.h"

namespace game {

void GameDataManager::Init() {
    auto player = std::make_unique<GamePlayerData>();
    auto settings = std::make_unique<GameSettingsData>();
    playerData = std::move(player);
    settingsData = std::move(settings);
}

GamePlayerData& GameDataManager::PlayerData() { return MadeByInit(playerData, "GameDataManager.PlayerData"); }

GameSettingsData& GameDataManager::SettingsData() { return MadeByInit(settingsData, "GameDataManager.SettingsData"); }

}  // namespace game
