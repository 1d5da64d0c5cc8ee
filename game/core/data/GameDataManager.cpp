// GameDataManager: reads the two records once at start-up and hands them out.
#include "game/core/data/GameDataManager.h"

#include <stdexcept>

namespace game {

void GameDataManager::Init() {
    auto player = std::make_unique<GamePlayerData>();
    auto settings = std::make_unique<GameSettingsData>();
    playerData = std::move(player);
    settingsData = std::move(settings);
}

GamePlayerData& GameDataManager::PlayerData() {
    if (!playerData) throw std::logic_error("GameDataManager.PlayerData used before Init");
    return *playerData;
}

GameSettingsData& GameDataManager::SettingsData() {
    if (!settingsData) throw std::logic_error("GameDataManager.SettingsData used before Init");
    return *settingsData;
}

}  // namespace game
