// Atomic save writes: a failed or interrupted write keeps the old file readable.
#include "game/core/data/PlayerDataSave.h"
#include "game/core/save/SaveError.h"
#include "game/core/save/SaveFile.h"
#include "game/core/save/SaveManager.h"
#include "sdk/DesktopFilesDirectory.h"
#include "tests/support/TestFiles.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <system_error>

namespace {

using game::PlayerDataSave;
using game::Save::SaveError;
using game::Save::SaveManager;
using game::Utils::SaveFile;
using test::SaveSandbox;

// The temporary files of a save file left in its directory.
int TempFilesOf(const std::filesystem::path& file) {
    // Temporary names start with the save's own name and the infix, and the files lie in the
    // save's directory, so a prefix match finds them whatever follows the infix.
    const std::string prefix = file.filename().string() + SaveFile::TEMP_INFIX;
    int count = 0;
    for (const auto& entry : std::filesystem::directory_iterator(file.parent_path()))
        count += entry.path().filename().string().rfind(prefix, 0) == 0 ? 1 : 0;
    return count;
}

// The stage number marks which write a file came from: 3 is the old save, and 7 is the one that
// must not arrive.
PlayerDataSave Progress(int stageId) {
    PlayerDataSave record;
    record.currentMasterStageId = stageId;
    return record;
}

TEST(SaveFile, FailedWriteThrowsAndKeepsTheOldFile) {
    SaveSandbox sandbox;
    SaveManager::Save(Progress(3), "PlayerData");
    // Both points come before the rename, so the target still has its old content when the write
    // fails.
    for (const SaveFile::WritePoint point : {SaveFile::WritePoint::TempWritten, SaveFile::WritePoint::BeforeRename}) {
        SaveFile::SetFaultHook([point](SaveFile::WritePoint at) {
            // The hook is called at every point and throws only at the chosen one. The save must
            // turn this system error into a SaveError and delete its temporary file.
            if (at == point) throw std::system_error(ENOSPC, std::generic_category(), "write");
        });
        EXPECT_THROW(SaveManager::Save(Progress(7), "PlayerData"), SaveError);
        EXPECT_EQ(TempFilesOf(sandbox.File("PlayerData")), 0);
        EXPECT_EQ(SaveManager::Load<PlayerDataSave>("PlayerData").currentMasterStageId, 3);
    }
}

// Forks (the default death-test style), so the child writes into this test's directory.
TEST(SaveFile, CrashBeforeTheRenameLeavesTheOldSaveReadable) {
    SaveSandbox sandbox;
    SaveManager::Save(Progress(3), "PlayerData");
    // The hook is set inside the forked child, so the parent's own saves further down run without
    // it.
    EXPECT_EXIT(
        {
            SaveFile::SetFaultHook([](SaveFile::WritePoint at) {
                // Ending with _exit skips destructors and handlers, so no cleanup runs, just as in
                // a real crash. If this point were not reached, the child would finish the save
                // and the test would fail.
                if (at == SaveFile::WritePoint::BeforeRename) ::_exit(0);
            });
            SaveManager::Save(Progress(7), "PlayerData");
        },
        testing::ExitedWithCode(0), "");
    // The crashed write left its temporary file behind; the save itself is the old one.
    EXPECT_EQ(TempFilesOf(sandbox.File("PlayerData")), 1);
    EXPECT_EQ(SaveManager::Load<PlayerDataSave>("PlayerData").currentMasterStageId, 3);
    // A leftover temporary file must not block the next save.
    SaveManager::Save(Progress(8), "PlayerData");
    EXPECT_EQ(SaveManager::Load<PlayerDataSave>("PlayerData").currentMasterStageId, 8);
}

TEST(SaveFile, TargetThatCannotBeReplacedThrows) {
    SaveSandbox sandbox;
    // A file cannot be renamed over a directory, so this write fails at its last step, without a
    // hook.
    std::filesystem::create_directory(sandbox.File("PlayerData"));
    EXPECT_THROW(SaveManager::Save(Progress(2), "PlayerData"), SaveError);
    EXPECT_EQ(TempFilesOf(sandbox.File("PlayerData")), 0);
}

TEST(SaveFile, MissingFilesDirectoryReachesTheCaller) {
    SaveSandbox sandbox;
    test::WriteBytes(sandbox.File("blocker"), {});
    // The parent of "sub" is a regular file, so the directory cannot be created. This must surface
    // as its own error type, neither as a default record on loading nor as a SaveError on saving.
    game::LocalStoragePath::SetFilesDirectory(std::make_shared<sdk::DesktopFilesDirectory>(sandbox.File("blocker") / "sub"));
    EXPECT_THROW(SaveManager::Load<PlayerDataSave>("PlayerData"), sdk::FilesDirectoryError);
    EXPECT_THROW(SaveManager::Save(Progress(2), "PlayerData"), sdk::FilesDirectoryError);
}

}  // namespace
