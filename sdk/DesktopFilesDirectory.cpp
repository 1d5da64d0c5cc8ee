// Finding and creating the desktop files directory.
#include "sdk/DesktopFilesDirectory.h"

#include <cstdlib>
#include <system_error>
#include <utility>

namespace sdk {

namespace fs = std::filesystem;

// Turns an override or the environment into a usable directory. Locate only picks the path and
// touches no disk; GetPath then creates it, checks it and resolves it, turning each failure into a
// FilesDirectoryError.
DesktopFilesDirectory::DesktopFilesDirectory(fs::path overrideDir, Environment environment)
    : overrideDir(std::move(overrideDir)), environment(std::move(environment)) {
    // The parameter of the same name has been moved from, so the member must be tested, through
    // this.
    if (!this->environment) this->environment = [](const char* name) { return std::getenv(name); };
}

fs::path DesktopFilesDirectory::Locate() const {
    if (!overrideDir.empty()) return overrideDir;
    // A relative XDG_DATA_HOME is invalid by the XDG rules and is ignored like an unset one.
    const char* dataHome = environment("XDG_DATA_HOME");
    if (dataHome && *dataHome && fs::path(dataHome).is_absolute()) return fs::path(dataHome) / APP_FOLDER;
    const char* home = environment("HOME");
    if (!home || !*home) throw FilesDirectoryError("files directory: neither XDG_DATA_HOME nor HOME is set");
    // With HOME=/home/a this gives /home/a/.local/share/railwalk.
    return fs::path(home) / ".local" / "share" / APP_FOLDER;
}

fs::path DesktopFilesDirectory::GetPath() {
    const fs::path dir = Locate();
    std::error_code ec;
    fs::create_directories(dir, ec);
    if (ec) throw FilesDirectoryError("files directory " + dir.string() + " cannot be created: " + ec.message());
    if (!fs::is_directory(dir, ec)) throw FilesDirectoryError("files directory " + dir.string() + " is not a directory");
    // Canonical needs an existing path, so it comes after the creation; it makes a relative
    // override absolute and resolves symbolic links.
    fs::path canonical = fs::canonical(dir, ec);
    if (ec) throw FilesDirectoryError("files directory " + dir.string() + ": " + ec.message());
    return canonical;
}

}  // namespace sdk
