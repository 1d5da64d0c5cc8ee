// Whole-file reads and atomic replacing writes for the save files (POSIX).
#pragma once

#include "game/core/save/SaveCipher.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <span>
#include <string>
#include <string_view>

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

    // The largest save file that is read; a real one is well under a kilobyte.
    static constexpr std::size_t MAX_FILE_BYTES = 1024 * 1024;

    // Reads the whole file. A missing file is created empty first. Throws std::runtime_error
    // when the file cannot be opened or read, is not a regular file (a FIFO, a device, a
    // directory: never opened, so nothing blocks) or holds more than MAX_FILE_BYTES (never
    // read).
    static SaveBytes ReadOrCreate(const std::filesystem::path& path);

    // Replaces the file: writes a temporary file of a name of its own beside it (created
    // exclusively, so concurrent writers never share one), flushes and fsyncs it, renames it
    // over the file and syncs the directory. On any failure the temporary file is removed,
    // the old file is left as it was, and Save::SaveError is thrown.
    static void WriteAtomically(const std::filesystem::path& path, std::span<const std::uint8_t> bytes);

    // Temporary files of a path are "<path>" + TEMP_INFIX + six random characters.
    static constexpr const char* TEMP_INFIX = ".tmp.";

    // Removes the temporary files a killed write left in directory for the given file names:
    // regular files named exactly "<name>.tmp." and six letters or digits, nothing else. Only
    // safe while no other writer can be half-way (the caller holds the data-directory lock).
    // Returns how many went; a file that cannot be removed is logged as a warning and left.
    static int RemoveStaleTemporaries(const std::filesystem::path& directory, std::span<const std::string_view> names);

    // Moves whatever is at path aside to AsidePathFor(path), replacing an older one. False
    // with the reason when nothing is there or it cannot be moved.
    static bool MoveAside(const std::filesystem::path& path, std::string& error);
    static std::filesystem::path AsidePathFor(const std::filesystem::path& path);

    // Test hook; an empty hook switches it off.
    static void SetFaultHook(FaultHook hook);
};

}  // namespace game::Utils
