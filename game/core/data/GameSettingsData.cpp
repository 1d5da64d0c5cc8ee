// Tutorial record operations over the saved SettingsDataSave.
#include "game/core/data/GameSettingsData.h"

#include "game/core/save/SaveManager.h"

#include <string>

namespace game {

// Loads the tutorial records and indexes them by group id, so that lookups go through the
// dictionary to a list position. Records without an id stay in the list and are written back with
// the rest.
GameSettingsData::GameSettingsData() : settingsDataSave(Save::SaveManager::Load<SettingsDataSave>(FILE_NAME)) {
    auto& list = settingsDataSave.tutorialDataList;
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (list[i].groupId) settingsDataSave.tutorialDataDictionary.try_emplace(*list[i].groupId, i);
    }
}

bool GameSettingsData::IsFinishTutorial(std::string_view groupId) const {
    const auto& index = settingsDataSave.tutorialDataDictionary;
    const auto it = index.find(groupId);
    // A group counts as finished only with state 1; being indexed is not enough.
    return it != index.end() && settingsDataSave.tutorialDataList[it->second].state == 1;
}

void GameSettingsData::FinishTutorial(std::string_view groupId) {
    auto& list = settingsDataSave.tutorialDataList;
    auto& index = settingsDataSave.tutorialDataDictionary;
    const auto it = index.find(groupId);
    if (it != index.end()) {
        list[it->second].state = 1;
    } else {
        // The index is taken before push_back, while list.size() is still the new record's
        // position.
        index.emplace(std::string(groupId), list.size());
        list.push_back(TutorialData{std::string(groupId), 1});
    }
    Save();
}

void GameSettingsData::Save() { Save::SaveManager::Save(settingsDataSave, FILE_NAME); }

}  // namespace game
