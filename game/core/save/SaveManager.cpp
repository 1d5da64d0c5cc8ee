// SaveManager's file removal and dump.
#include "game/core/save/SaveManager.h"

#include "game/core/save/SaveError.h"

#include <system_error>

namespace game::Save {

// Deletes or dumps one record, found by joining its file name to the persistent data path.
void SaveManager::Remove(std::string_view fileName) {
    const std::filesystem::path path = LocalStoragePath::GetPersistentDataPath() / fileName;
    std::error_code ec;
    std::filesystem::remove(path, ec);
    // remove leaves ec clear for a missing file, so only a real failure throws.
    if (ec) throw SaveError("cannot remove " + path.string() + ": " + ec.message());
}

void SaveManager::Dump(std::string_view fileName) {
    Utils::JsonSaver::Dump(LocalStoragePath::GetPersistentDataPath(), fileName);
}

}  // namespace game::Save
