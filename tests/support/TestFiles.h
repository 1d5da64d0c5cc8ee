// Test tooling for file work: a temporary directory, the save storage pointed at it, whole
// file reads and writes, and running a command line tool.
#pragma once

#include "game/core/save/SaveCipher.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace test {

// A fresh directory under the system's temporary directory, removed with its contents.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::filesystem::path& Path() const { return path; }

private:
    std::filesystem::path path;
};

// Points the save storage at a temporary files directory with the build's key pair, and
// restores the defaults (and clears the write fault hook) when it ends.
class SaveSandbox {
public:
    SaveSandbox();
    ~SaveSandbox();
    const std::filesystem::path& Dir() const { return dir.Path(); }
    std::filesystem::path File(const std::string& name) const { return dir.Path() / name; }

private:
    TempDir dir;
};

// A copy of the build's assets, the asset root while it lives, to change a file or two of;
// the real root comes back at the end.
class AssetCopy {
public:
    AssetCopy();
    ~AssetCopy();
    AssetCopy(const AssetCopy&) = delete;
    AssetCopy& operator=(const AssetCopy&) = delete;
    void Write(const std::string& key, const std::string& text);  // key as the game names it

private:
    TempDir dir;
};

// A small tmpfs mounted in a temporary directory, for writes onto a full disk. Mounting needs
// root (CAP_SYS_ADMIN): where it cannot be had, Mount gives null with the reason and the test
// skips. Fill writes a filler file until not one byte more fits.
class FullDisk {
public:
    static std::unique_ptr<FullDisk> Mount(std::string& why);
    ~FullDisk();
    FullDisk(const FullDisk&) = delete;
    FullDisk& operator=(const FullDisk&) = delete;
    const std::filesystem::path& Path() const { return mountPoint; }
    void Fill();

private:
    FullDisk() = default;
    TempDir dir;
    std::filesystem::path mountPoint;
};

game::Utils::SaveBytes ReadBytes(const std::filesystem::path& path);
void WriteBytes(const std::filesystem::path& path, const game::Utils::SaveBytes& bytes);

struct CommandResult {
    int exitCode = -1;
    std::string output;  // standard output
    std::string errors;  // standard error
};
// Runs argv[0] found on PATH with the arguments as given (no shell).
CommandResult RunCommand(const std::vector<std::string>& argv);

std::string ToHex(const unsigned char* data, std::size_t size);

}  // namespace test
