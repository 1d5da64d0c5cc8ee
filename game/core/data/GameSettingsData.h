// The player's settings record: which tutorial groups have been finished.
#pragma once

#include "game/core/data/SettingsDataSave.h"

#include <string_view>

namespace game {

class GameSettingsData {
public:
    static constexpr const char* FILE_NAME = "SettingsData";

    // Reads "SettingsData" and indexes the tutorial records by group id, the first record
    // of a group winning; a record without a group id is kept in the list but not indexed.
    // Throws sdk::FilesDirectoryError when the files directory cannot be found.
    GameSettingsData();

    bool IsFinishTutorial(std::string_view groupId) const;
    // Marks the group finished and writes "SettingsData", also when it was finished already.
    // Throws like Save; the mark stays in memory either way.
    void FinishTutorial(std::string_view groupId);
    // Throws Save::SaveError or sdk::FilesDirectoryError.
    void Save();

    const SettingsDataSave& GetSaveData() const { return settingsDataSave; }

private:
    SettingsDataSave settingsDataSave;
};

}  // namespace game
