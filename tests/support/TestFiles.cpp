// Test tooling for file work.
#include "tests/support/TestFiles.h"

#include "engine/assets/Resources.h"
#include "game/core/save/JsonSaver.h"
#include "game/core/save/LocalStoragePath.h"
#include "game/core/save/SaveFile.h"
#include "sdk/DesktopFilesDirectory.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <stdexcept>

// Gives tests real directories, disks and processes to work on, and undoes the changes when the
// helper object ends. SaveSandbox and AssetCopy point a process-wide setting at a TempDir they
// own, so two of the same kind should not be alive at once. Their destructor bodies run before the
// TempDir member is destroyed, so the setting is changed back while the directory still exists.
// FullDisk relies on the same order to detach its mount before its directory is removed.
// RunCommand keeps a command's standard error in a TempDir until it has been read.
extern char** environ;

namespace test {

namespace fs = std::filesystem;

TempDir::TempDir() {
    std::string pattern = (fs::temp_directory_path() / "railwalk-test-XXXXXX").string();
    // mkdtemp writes the chosen name over the X's, so it needs a buffer of its own to change. It
    // also creates the directory in the same step, so two test processes cannot end up with the
    // same one.
    if (!::mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    path = pattern;
}

TempDir::~TempDir() {
    // The error_code form reports a failed removal without throwing; an exception leaving a
    // destructor would end the whole test program.
    std::error_code ec;
    fs::remove_all(path, ec);
}

SaveSandbox::SaveSandbox() {
    game::LocalStoragePath::SetFilesDirectory(std::make_shared<sdk::DesktopFilesDirectory>(dir.Path()));
    game::Utils::JsonSaver::ResetKeySource();
}

SaveSandbox::~SaveSandbox() {
    game::LocalStoragePath::SetFilesDirectory(nullptr);
    game::Utils::JsonSaver::ResetKeySource();
    // Runs even when a failed ASSERT leaves the test early, so a hook set by one test does not
    // reach the next.
    game::Utils::SaveFile::SetFaultHook({});
}

AssetCopy::AssetCopy() {
    // Copied before the root is switched: if the copy throws, the destructor does not run, and the
    // asset root must not have changed by then.
    fs::copy(RAILWALK_DEFAULT_ASSET_DIR, dir.Path(), fs::copy_options::recursive);
    engine::Resources::SetRoot(dir.Path().string());
}

AssetCopy::~AssetCopy() { engine::Resources::SetRoot(RAILWALK_DEFAULT_ASSET_DIR); }

void AssetCopy::Write(const std::string& key, const std::string& text) {
    const fs::path file = dir.Path() / (key + ".json");
    // A key may contain slashes: "MasterData/MasterStage" becomes MasterData/MasterStage.json
    // under the copy. An existing file is replaced whole.
    fs::create_directories(file.parent_path());
    std::ofstream(file) << text;
}

std::unique_ptr<FullDisk> FullDisk::Mount(std::string& why) {
    // The constructor is private, so make_unique cannot call it.
    std::unique_ptr<FullDisk> disk(new FullDisk);
    disk->mountPoint = disk->dir.Path() / "disk";
    fs::create_directory(disk->mountPoint);
    if (::mount("railwalk-test", disk->mountPoint.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, "size=256k,mode=0755") != 0) {
        why = std::string("cannot mount a small tmpfs here (it needs root): ") + std::strerror(errno);
        return nullptr;
    }
    return disk;
}

// MNT_DETACH takes the mount out of the directory tree at once, even while a file on it is still
// open. A plain unmount would fail as busy then, and the TempDir could not remove the mount point.
FullDisk::~FullDisk() { ::umount2(mountPoint.c_str(), MNT_DETACH); }

void FullDisk::Fill() {
    const int fd = ::open((mountPoint / "filler").c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    if (fd < 0) throw std::runtime_error("cannot create the filler");
    std::vector<char> block(4096, 'f');
    // Writes blocks of 4096 bytes until one no longer goes in whole, then tries 2048, 1024 and so
    // on down to 1, so that even a small gap at the end is used up.
    for (std::size_t size = block.size(); size > 0; size /= 2)
        while (::write(fd, block.data(), size) == static_cast<ssize_t>(size)) {
        }
    ::close(fd);
}

game::Utils::SaveBytes ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    // Without this check a missing file would look like an empty one.
    if (!in) throw std::runtime_error("cannot read " + path.string());
    return game::Utils::SaveBytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteBytes(const fs::path& path, const game::Utils::SaveBytes& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out) throw std::runtime_error("cannot write " + path.string());
}

CommandResult RunCommand(const std::vector<std::string>& argv) {
    int pipeFds[2];
    if (::pipe(pipeFds) != 0) throw std::runtime_error("pipe failed");
    // Standard error goes to a file, read once the command has ended: two pipes would need
    // reading both at once to keep a chatty command from blocking.
    TempDir errorDir;
    const std::string errorFile = (errorDir.Path() / "stderr").string();
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The child carries out these actions in the order they are added, before the command starts.
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errorFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    std::vector<char*> args;
    // These point into the strings of argv without copying them; argv outlives the spawn. The null
    // added after them marks the end of the list.
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    pid_t pid = 0;
    // Passing environ hands on this process's environment, including variables a test has set with
    // setenv.
    const int spawned = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipeFds[1]);
    CommandResult result;
    char buffer[4096];
    // Reading ends when no writer is left, so this process's own copy of the writing end had to be
    // closed first; otherwise the loop would wait forever.
    ssize_t n = 0;
    while ((n = ::read(pipeFds[0], buffer, sizeof(buffer))) > 0) result.output.append(buffer, static_cast<std::size_t>(n));
    ::close(pipeFds[0]);
    // Looked at only now, so both ends of the pipe are closed before the throw. Without a child
    // there is no writer, and the loop has ended at once.
    if (spawned != 0) throw std::runtime_error("cannot run " + argv[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    // A command ended by a signal has no exit code and gives -1, which no normal exit can give.
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::ifstream errors(errorFile, std::ios::binary);
    result.errors.assign(std::istreambuf_iterator<char>(errors), std::istreambuf_iterator<char>());
    return result;
}

// Two digits per byte, high half first: 47 is 2 * 16 + 15 and gives "2f".
std::string ToHex(const unsigned char* data, std::size_t size) {
    static const char* DIGITS = "0123456789abcdef";
    std::string hex;
    for (std::size_t i = 0; i < size; ++i) {
        hex += DIGITS[data[i] >> 4];
        hex += DIGITS[data[i] & 15];
    }
    return hex;
}

}  // namespace test
