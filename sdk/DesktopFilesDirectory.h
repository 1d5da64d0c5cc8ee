// Desktop files directory: the --data-dir override, else $XDG_DATA_HOME/railwalk,
// else ~/.local/share/railwalk.
#pragma once

#include "sdk/FilesDirectory.h"

#include <functional>

namespace sdk {

class DesktopFilesDirectory final : public FilesDirectory {
public:
    // Reads one environment variable; null when it is unset. Defaults to std::getenv.
    using Environment = std::function<const char*(const char* name)>;

    static constexpr const char* APP_FOLDER = "railwalk";

    // An empty overrideDir means "find it from the environment".
    explicit DesktopFilesDirectory(std::filesystem::path overrideDir = {}, Environment environment = {});

    // Resolved and created again on every call, so a directory removed while the game
    // runs comes back with the next save.
    std::filesystem::path GetPath() override;

private:
    std::filesystem::path Locate() const;

    std::filesystem::path overrideDir;
    Environment environment;
};

}  // namespace sdk
