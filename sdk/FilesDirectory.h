// The app's files directory: where the player's data lives. The game asks for it on every use.
#pragma once

#include <filesystem>
#include <stdexcept>

namespace sdk {

// The directory could not be found or created. Callers let it reach the start-up step.
class FilesDirectoryError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class FilesDirectory {
public:
    virtual ~FilesDirectory() = default;

    // The directory as an absolute path, created when missing.
    // Throws FilesDirectoryError when it cannot be found or created.
    virtual std::filesystem::path GetPath() = 0;
};

}  // namespace sdk
