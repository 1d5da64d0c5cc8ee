// Where the save files live: the app's files directory, asked for again on every call.
#pragma once

#include "sdk/FilesDirectory.h"

#include <filesystem>
#include <memory>

namespace game::LocalStoragePath {

// The directory, created when missing. Throws sdk::FilesDirectoryError when it cannot be
// found or created; that failure reaches the callers of every save operation.
std::filesystem::path GetPersistentDataPath();

// Replaces the files directory: the app passes one built from --data-dir, tests a
// temporary one. Null restores the desktop default ($XDG_DATA_HOME/railwalk).
void SetFilesDirectory(std::shared_ptr<sdk::FilesDirectory> directory);

}  // namespace game::LocalStoragePath
