// Save files that cannot be read are kept aside and never block; values outside their domain
// read as defaults; concurrent writers never mix; one game per files directory.
#include "game/core/data/GamePlayerData.h"
#include "game/core/data/PlayerDataSave.h"
#include "game/core/save/DataDirectoryLock.h"
#include "game/core/save/JsonSaver.h"
#include "game/core/save/SaveFile.h"
#include "game/core/save/SaveManager.h"
#include "engine/core/Log.h"
#include "tests/support/TestFiles.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>

namespace {

namespace fs = std::filesystem;
using engine::LogCapture;
using engine::LogLevel;
using game::GamePlayerData;
using game::PlayerDataSave;
using game::StagePlayData;
using game::Save::DataDirectoryLock;
using game::Save::SaveManager;
using game::Utils::JsonSaver;
using game::Utils::SaveBytes;
using game::Utils::SaveFile;
using test::SaveSandbox;

// Uses the game's own key source, so a test can get past decryption and fail, or succeed, on the
// content alone.
SaveBytes Encrypted(std::string_view json) {
    game::Utils::SaveCipher cipher(JsonSaver::BuildKeySource());
    return cipher.Encrypt({reinterpret_cast<const std::uint8_t*>(json.data()), json.size()});
}

PlayerDataSave Progress(int stageId) {
    PlayerDataSave record;
    record.currentMasterStageId = stageId;
    return record;
}

TEST(BrokenSave, IsMovedAsideUnchangedAndTheGameStartsFromTheDefaultRecord) {
    SaveBytes damaged = Encrypted(R"({"currentMasterStageId":5,"totalCoins":40,"stagePlayDataList":[]})");
    // Flipping bits in the last 16 bytes keeps the length valid, so the fault lies in the content
    // and not in the size.
    for (std::size_t i = damaged.size() - 16; i < damaged.size(); ++i) damaged[i] ^= 0x5A;
    struct Case {
        const char* name;
        std::function<void(const fs::path&)> make;
        // False for the FIFO, the device and the directory, which have no fixed bytes to read
        // back; reading the first two could block or go on without end.
        bool regular = true;  // whether the original bytes can be compared afterwards
    };
    // The content is captured by value because the returned function runs later, after the
    // temporary it was given is gone.
    const auto bytes = [](SaveBytes content) { return [content](const fs::path& p) { test::WriteBytes(p, content); }; };
    // Each entry fails for its own reason. The 20 bytes are no whole number of 16-byte blocks,
    // while the oversized file is one block past the limit, so its size is at fault and not its
    // alignment. A FIFO without a writer would block a plain open, and /dev/zero has no end, so
    // loading must not simply open and read whatever it finds.
    const Case cases[] = {
        {"wrong length", bytes(SaveBytes(20, 0x5A))},
        {"damaged last block", bytes(damaged)},
        {"not JSON", bytes(Encrypted("currentMasterStageId=9"))},
        {"wrong field type", bytes(Encrypted(R"({"currentMasterStageId":4,"totalCoins":"many"})"))},
        {"over 1 MiB", bytes(SaveBytes(SaveFile::MAX_FILE_BYTES + 16, 0))},
        {"FIFO", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }, false},
        {"device", [](const fs::path& p) { fs::create_symlink("/dev/zero", p); }, false},
        {"directory", [](const fs::path& p) { fs::create_directory(p); }, false},
    };
    for (const Case& c : cases) {
        SaveSandbox sandbox;
        const fs::path file = sandbox.File("PlayerData");
        const fs::path aside = SaveFile::AsidePathFor(file);
        test::WriteBytes(aside, SaveBytes{'o', 'l', 'd'});  // from an earlier failure: replaced
        c.make(file);
        // The bytes are read before the constructor below moves the file away.
        const SaveBytes original = c.regular ? test::ReadBytes(file) : SaveBytes{};
        ::testing::internal::CaptureStderr();
        // Constructing the object does the loading, so the message on stderr appears here.
        GamePlayerData player;
        const std::string said = ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(player.GetCurrentMasterStageId(), 1) << c.name;
        EXPECT_EQ(player.GetCoin(), 0) << c.name;
        EXPECT_NE(said.find("moved to " + aside.string()), std::string::npos) << c.name << ": " << said;
        // symlink_status looks at the link itself. For the device case it is the link that must be
        // gone, while /dev/zero of course still exists.
        EXPECT_FALSE(fs::exists(fs::symlink_status(file))) << c.name;
        // The old aside file was a regular one too, so the bytes prove the replacement for regular
        // cases, and the changed file type proves it for the others.
        if (c.regular) EXPECT_EQ(test::ReadBytes(aside), original) << c.name;
        else EXPECT_NE(fs::symlink_status(aside).type(), fs::file_type::regular) << c.name;
        // The next save writes a new file and leaves the kept one alone.
        player.Progress(2);
        player.Save();
        EXPECT_EQ(SaveManager::Load<PlayerDataSave>("PlayerData").currentMasterStageId, 2) << c.name;
        // Compared a second time, because a save that reused the aside path would destroy the only
        // copy of the player's unreadable data.
        if (c.regular) EXPECT_EQ(test::ReadBytes(aside), original) << c.name;
    }
}

TEST(BrokenSave, AMissingOrEmptyFileIsNoFaultAndNothingIsMovedAside) {
    SaveSandbox sandbox;
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(GamePlayerData().GetCurrentMasterStageId(), 1);  // creates the empty file
    // An empty file is what a first run leaves behind, so it has to read as the default record and
    // not as a damaged one.
    EXPECT_EQ(GamePlayerData().GetCurrentMasterStageId(), 1);  // reads it
    EXPECT_EQ(::testing::internal::GetCapturedStderr().find("railwalk:"), std::string::npos);
    EXPECT_TRUE(fs::exists(sandbox.File("PlayerData")));
    EXPECT_FALSE(fs::exists(SaveFile::AsidePathFor(sandbox.File("PlayerData"))));
}

TEST(SaveRecords, ValuesOutsideTheirDomainReadAsTheFieldDefaultWithANote) {
    SaveSandbox sandbox;
    // A bad field is replaced alone and its neighbours are kept: the second row keeps 2 hearts and
    // 4 coins although its time and state are out of range. 1e39 is beyond the largest float,
    // about 3.4e38, so it counts as non-finite.
    test::WriteBytes(sandbox.File("PlayerData"),
                     Encrypted(R"({"currentMasterStageId":3,"totalCoins":-5,"stagePlayDataList":[)"
                               R"({"masterStageId":2,"hearts":-1,"coins":-3,"time":1e39,"state":7},)"
                               R"({"masterStageId":3,"hearts":2,"coins":4,"time":-1e39,"state":-1},)"
                               R"({"masterStageId":4,"hearts":3,"coins":5,"time":12.5,"state":3}]})"));
    LogCapture capture;
    const auto record = SaveManager::Load<PlayerDataSave>("PlayerData");
    EXPECT_EQ(record.currentMasterStageId, 3);
    EXPECT_EQ(record.totalCoins, 0);
    ASSERT_EQ(record.stagePlayDataList.size(), 3u);
    EXPECT_EQ(record.stagePlayDataList[0], (StagePlayData{2, 0, 0, 0.0f, StagePlayData::HIDE}));
    EXPECT_EQ(record.stagePlayDataList[1], (StagePlayData{3, 2, 4, 0.0f, StagePlayData::HIDE}));
    EXPECT_EQ(record.stagePlayDataList[2], (StagePlayData{4, 3, 5, 12.5f, StagePlayData::CLEAR}));
    // One warning for totalCoins, four for the first row (hearts, coins, time, state) and two for
    // the second (time, state) make 7. The third row is valid and adds none.
    EXPECT_EQ(capture.Count(LogLevel::Warning), 7);
    EXPECT_EQ(capture.Count(LogLevel::Error), 0);
    EXPECT_TRUE(capture.Contains(LogLevel::Warning, "save data: field 'stagePlayDataList[0].state': 7 is outside 0 to 3; read as 0"));
    EXPECT_TRUE(capture.Contains(LogLevel::Warning, "save data: field 'totalCoins': -5 is outside 0 or more; read as 0"));
    EXPECT_TRUE(capture.Contains(LogLevel::Warning, "field 'stagePlayDataList[1].time': a non-finite number is outside"));
    EXPECT_FALSE(fs::exists(SaveFile::AsidePathFor(sandbox.File("PlayerData"))));  // the file was readable
}

TEST(SaveFile, TwoWritersNeverRenameEachOthersHalfWrittenFile) {
    SaveSandbox sandbox;
    // The first writer stops with its temporary file written; a second writer saves
    // completely meanwhile; then the first goes on.
    bool inside = false;
    SaveFile::SetFaultHook([&inside](SaveFile::WritePoint at) {
        // The nested save reaches the same hook, so the flag keeps it from starting a third save,
        // and so on without end.
        if (at != SaveFile::WritePoint::TempWritten || inside) return;
        inside = true;
        SaveManager::Save(Progress(7), "PlayerData");
    });
    // The order is: record 3 is written to its temporary file, record 7 is written and renamed
    // inside the hook, then record 3 is renamed. With one shared temporary name, the inner rename
    // would take away the file that the outer save still needs.
    SaveManager::Save(Progress(3), "PlayerData");
    // The hook refers to a local variable, so it is cleared before the function ends.
    SaveFile::SetFaultHook({});
    // The last rename wins with a whole file; no temporary file is left.
    EXPECT_EQ(SaveManager::Load<PlayerDataSave>("PlayerData").currentMasterStageId, 3);
    int left = 0;
    // The comparison adds 1 for each entry that is not the save file itself.
    for (const auto& entry : fs::directory_iterator(sandbox.Dir())) left += entry.path().filename() != "PlayerData";
    EXPECT_EQ(left, 0);
}

TEST(SaveFile, StaleTemporaryFilesOfTheSaveFilesAreRemovedAndNothingElse) {
    test::TempDir dir;
    const fs::path d = dir.Path();
    // The pattern is a listed save name, ".tmp." and exactly six letters or digits.
    const char* stale[] = {"PlayerData.tmp.a1B2c3", "SettingsData.tmp.ZZZZZZ", "PlayerData.tmp.000000"};
    // Each name misses the pattern in one way: five or seven characters, an underscore, a name not
    // on the list, no suffix, extra text in front, or another ending. The last two fit the pattern
    // but become a directory and a link below, so only their type protects them.
    const char* kept[] = {"PlayerData",          "PlayerData.tmp.abc12",   "PlayerData.tmp.abc1234", "PlayerData.tmp.ab_123",
                          "Notes.tmp.abc123",    "PlayerData.tmp.",        "xPlayerData.tmp.abc123", "PlayerData.unreadable",
                          "PlayerData.tmp.dir123", "PlayerData.tmp.lnk123"};
    for (const char* name : stale) test::WriteBytes(d / name, {'x'});
    for (const char* name : kept) test::WriteBytes(d / name, {'k'});
    // The loop above made plain files under these two names, so each is removed before the
    // directory or the link takes its place.
    fs::remove(d / "PlayerData.tmp.dir123");
    fs::create_directory(d / "PlayerData.tmp.dir123");  // not a file of ours
    fs::remove(d / "PlayerData.tmp.lnk123");
    fs::create_symlink(d / "PlayerData", d / "PlayerData.tmp.lnk123");
    const std::string_view names[] = {"PlayerData", "SettingsData"};
    EXPECT_EQ(SaveFile::RemoveStaleTemporaries(d, names), 3);
    for (const char* name : stale) EXPECT_FALSE(fs::exists(fs::symlink_status(d / name))) << name;
    for (const char* name : kept) EXPECT_TRUE(fs::exists(fs::symlink_status(d / name))) << name;
    // A directory that does not exist gives 0 and no exception.
    EXPECT_EQ(SaveFile::RemoveStaleTemporaries(d / "missing", names), 0);
}

TEST(DataDirectoryLock, ASecondHolderIsRefusedUntilTheFirstLetsGo) {
    test::TempDir dir;
    std::unique_ptr<DataDirectoryLock> first, second;
    std::string why;
    ASSERT_EQ(DataDirectoryLock::TryAcquire(dir.Path(), first, why), DataDirectoryLock::Outcome::Acquired) << why;
    // Both holders live in one process, so the lock must tell holders apart and not only
    // processes. POSIX record locks set with fcntl would let the same process lock again.
    EXPECT_EQ(DataDirectoryLock::TryAcquire(dir.Path(), second, why), DataDirectoryLock::Outcome::InUse);
    EXPECT_EQ(second, nullptr);
    EXPECT_NE(why.find("in use by another railwalk"), std::string::npos) << why;
    // Destroying the holder releases the lock, and the next attempt succeeds.
    first.reset();
    EXPECT_EQ(DataDirectoryLock::TryAcquire(dir.Path(), second, why), DataDirectoryLock::Outcome::Acquired) << why;
    // A missing directory is reported as Failed, so callers can tell it from a directory that
    // another game is using.
    EXPECT_EQ(DataDirectoryLock::TryAcquire(dir.Path() / "missing", first, why), DataDirectoryLock::Outcome::Failed);
}

// Forks (the default death-test style): the child takes the lock and dies holding it.
TEST(DataDirectoryLock, ALockIsReleasedWhenItsProcessDies) {
    test::TempDir dir;
    // _exit skips destructors, so the holder's own release does not run in the child and only the
    // end of the process can free the lock. Exit code 3 means that the child did not get the lock,
    // which fails the test because 0 is expected.
    EXPECT_EXIT(
        {
            std::unique_ptr<DataDirectoryLock> held;
            std::string why;
            if (DataDirectoryLock::TryAcquire(dir.Path(), held, why) != DataDirectoryLock::Outcome::Acquired) ::_exit(3);
            ::_exit(0);
        },
        testing::ExitedWithCode(0), "");
    std::unique_ptr<DataDirectoryLock> lock;
    std::string why;
    // The parent gets the lock at once, so a crashed game does not keep the next start out.
    EXPECT_EQ(DataDirectoryLock::TryAcquire(dir.Path(), lock, why), DataDirectoryLock::Outcome::Acquired) << why;
}

}  // namespace
