// The save storage the game calls: one record per named file in the app's files directory.
#pragma once

#include "game/core/save/JsonSaver.h"
#include "game/core/save/LocalStoragePath.h"

#include <string_view>

namespace game::Save {

// Every operation asks for the files directory again and throws sdk::FilesDirectoryError
// when it cannot be found. Save and Remove throw SaveError on failure; Load never fails
// for the file itself (see JsonSaver::Load).
class SaveManager {
public:
    template <typename T>
    static T Load(std::string_view fileName) {
        return Utils::JsonSaver::Load<T>(LocalStoragePath::GetPersistentDataPath(), fileName);
    }

    template <typename T>
    static void Save(const T& record, std::string_view fileName) {
        Utils::JsonSaver::SaveImmediate(record, LocalStoragePath::GetPersistentDataPath(), fileName);
    }

    // Deletes the file; a missing file is no error.
    static void Remove(std::string_view fileName);

    // Logs the file's decrypted text (diagnostics).
    static void Dump(std::string_view fileName);
};

}  // namespace game::Save
