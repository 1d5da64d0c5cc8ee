// Whole-file reads and atomic replacing writes for the save files (POSIX).
#pragma once

#include "game/core/save/SaveCipher.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <span>

namespace game::Utils {

class SaveFile {
public:
    // The points of a write at which a test hook runs. A hook that throws makes the write
    // fail there (for example a full disk); one that ends the process simulates a crash.
    enum class WritePoint {
        TempWritten,   // every byte handed to the temporary file, not yet synced
        BeforeRename,  // temporary file synced and closed, the old file still in place
    };
    using FaultHook = std::function<void(WritePoint)>;

    // Reads the whole file. A missing file is created empty first.
    // Throws std::system_error when the file cannot be opened or read.
    static SaveBytes ReadOrCreate(const std::filesystem::path& path);

    // Replaces the file: writes "<path>.tmp" in the same directory, flushes and fsyncs it,
    // renames it over the file and syncs the directory. On any failure the temporary file
    // is removed, the old file is left as it was, and Save::SaveError is thrown.
    static void WriteAtomically(const std::filesystem::path& path, std::span<const std::uint8_t> bytes);

    static std::filesystem::path TempPathFor(const std::filesystem::path& path);

    // Test hook; an empty hook switches it off.
    static void SetFaultHook(FaultHook hook);
};

}  // namespace game::Utils
