// The files directory the save storage uses, held for the whole run.
#include "game/core/save/LocalStoragePath.h"

#include "sdk/DesktopFilesDirectory.h"

#include <utility>

namespace game::LocalStoragePath {

namespace {
std::shared_ptr<sdk::FilesDirectory>& Current() {
    static std::shared_ptr<sdk::FilesDirectory> current = std::make_shared<sdk::DesktopFilesDirectory>();
    return current;
}
}  // namespace

std::filesystem::path GetPersistentDataPath() { return Current()->GetPath(); }

void SetFilesDirectory(std::shared_ptr<sdk::FilesDirectory> directory) {
    Current() = directory ? std::move(directory) : std::make_shared<sdk::DesktopFilesDirectory>();
}

}  // namespace game::LocalStoragePath
