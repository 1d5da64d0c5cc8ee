// Progress and tutorial records: defaults, indexes, state moves, coins and writes.
#include "game/core/data/GameDataManager.h"
#include "game/core/save/JsonSaver.h"
#include "game/core/save/LocalStoragePath.h"
#include "game/core/save/SaveError.h"
#include "game/core/save/SaveFile.h"
#include "engine/core/Log.h"
#include "sdk/DesktopFilesDirectory.h"
#include "tests/support/TestFiles.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

using engine::LogCapture;
using engine::LogLevel;
using game::GameDataManager;
using game::StagePlayData;
using game::Utils::JsonSaver;
using game::Utils::SaveFile;
using test::SaveSandbox;

// Writes a save file holding exactly this JSON text.
void WriteSaveText(const SaveSandbox& sandbox, const std::string& name, std::string_view json) {
    // The text is encrypted with the key source the game itself uses, so loading gets past
    // decryption and the test exercises what happens to the JSON.
    game::Utils::SaveCipher cipher(JsonSaver::BuildKeySource());
    test::WriteBytes(sandbox.File(name), cipher.Encrypt({reinterpret_cast<const std::uint8_t*>(json.data()), json.size()}));
}

// Counts completed file replacements by watching the last step before the rename.
struct WriteCounter {
    int writes = 0;
    WriteCounter() {
        // The comparison adds 1 at BeforeRename and 0 at the other write points, so a save that
        // passes through several points counts once.
        SaveFile::SetFaultHook([this](SaveFile::WritePoint at) { writes += at == SaveFile::WritePoint::BeforeRename; });
    }
    // The hook is static and captures this counter, so leaving it set would make later saves write
    // to a destroyed object.
    ~WriteCounter() { SaveFile::SetFaultHook({}); }
};

// Stands for a new run of the game: Init loads the records again from the current files directory.
// Tests therefore prepare the directory and its files first, and take new references from the
// result.
GameDataManager& Fresh() {
    GameDataManager::Instance().Init();
    return GameDataManager::Instance();
}

TEST(GameDataManager, FirstRunHasStageOneNoCoinsAndNoTutorials) {
    SaveSandbox sandbox;
    GameDataManager& data = Fresh();
    EXPECT_EQ(data.PlayerData().GetCurrentMasterStageId(), 1);
    EXPECT_EQ(data.PlayerData().GetCoin(), 0);
    EXPECT_FALSE(data.SettingsData().IsFinishTutorial("how_to_play_1"));
}

TEST(GamePlayerData, UnseenStageGetsOneHiddenRecordThatStaysPutAsTheListGrows) {
    SaveSandbox sandbox;
    game::GamePlayerData& player = Fresh().PlayerData();
    StagePlayData& first = player.GetStagePlayData(5);
    // Merely asking for an unknown stage adds its record, with zeros and the HIDE state.
    EXPECT_EQ(first, (StagePlayData{5, 0, 0, 0.0f, StagePlayData::HIDE}));
    first.hearts = 2;
    // Ids 100 to 399 add 300 records, which with stage 5 makes 301. Callers hold references to
    // records, so growth must not move the existing ones; the address check below fails if it
    // does.
    for (int id = 100; id < 400; ++id) player.GetStagePlayData(id);
    EXPECT_EQ(&player.GetStagePlayData(5), &first);
    EXPECT_EQ(first.hearts, 2);
    EXPECT_EQ(player.GetSaveData().stagePlayDataList.size(), 301u);
}

TEST(GamePlayerData, SavedDuplicatesIndexTheFirstRecord) {
    SaveSandbox sandbox;
    WriteSaveText(sandbox, "PlayerData",
                  R"({"currentMasterStageId":2,"totalCoins":4,"stagePlayDataList":[)"
                  R"({"masterStageId":2,"hearts":3,"coins":1,"time":5,"state":3},)"
                  R"({"masterStageId":2,"hearts":1,"coins":0,"time":1,"state":2}]})");
    game::GamePlayerData& player = Fresh().PlayerData();
    // The lookup finds the first record, with 3 hearts, while the second stays in the list and is
    // not dropped on load.
    EXPECT_EQ(player.GetStagePlayData(2).hearts, 3);
    EXPECT_EQ(player.GetSaveData().stagePlayDataList.size(), 2u);
}

TEST(GamePlayerData, ProgressLiftsOnlyHiddenStagesAndIgnoresMinusOne) {
    SaveSandbox sandbox;
    game::GamePlayerData& player = Fresh().PlayerData();
    player.GetStagePlayData(3).state = StagePlayData::CLEAR;
    player.GetStagePlayData(4).state = StagePlayData::PLAYED;
    struct Case { int next; int expected; };
    // Stage 2 has no record yet, so Progress creates it hidden and lifts it to NEW. Stages 3 and 4
    // already have a higher state, which must not fall back to NEW. The last case leaves stage 4
    // current for the check after the loop.
    for (const Case c : {Case{2, StagePlayData::NEW}, Case{3, StagePlayData::CLEAR}, Case{4, StagePlayData::PLAYED}}) {
        player.Progress(c.next);
        EXPECT_EQ(player.GetCurrentMasterStageId(), c.next);
        EXPECT_EQ(player.GetStagePlayData(c.next).state, c.expected) << c.next;
    }
    LogCapture capture;
    // A next id of -1 marks the last stage, so the current stage stays at 4 and only a message is
    // logged.
    player.Progress(-1);
    EXPECT_EQ(player.GetCurrentMasterStageId(), 4);
    EXPECT_TRUE(capture.Contains(LogLevel::Info, "Not Exist Next Stage"));
}

TEST(GamePlayerData, CoinsStayWithinZeroAndTheSixtyFourBitLimit) {
    SaveSandbox sandbox;
    constexpr std::int64_t MAX = std::numeric_limits<std::int64_t>::max();
    game::GamePlayerData& player = Fresh().PlayerData();
    player.AddCoin(3);
    // 3 - 10 would be -7, and the balance stops at 0 instead.
    player.SubCoin(10);
    EXPECT_EQ(player.GetCoin(), 0);

    // The saved balance is 7 below the limit of 9223372036854775807. Adding 7 lands exactly on it,
    // and adding 1000 more has to stop there instead of overflowing.
    WriteSaveText(sandbox, "PlayerData", R"({"totalCoins":9223372036854775800})");
    game::GamePlayerData& rich = Fresh().PlayerData();
    rich.AddCoin(7);
    EXPECT_EQ(rich.GetCoin(), MAX);
    rich.AddCoin(1000);
    EXPECT_EQ(rich.GetCoin(), MAX);
    // Taking away the lowest 64-bit value would mean adding 2^63, which does not fit the type, so
    // the code cannot simply negate the argument. The balance stays at the limit.
    rich.SubCoin(std::numeric_limits<std::int64_t>::min());
    EXPECT_EQ(rich.GetCoin(), MAX);
    rich.SubCoin(MAX);
    EXPECT_EQ(rich.GetCoin(), 0);
}

TEST(GamePlayerData, SaveWritesWhatTheNextRunReads) {
    SaveSandbox sandbox;
    game::GamePlayerData& player = Fresh().PlayerData();
    player.AddCoin(12);
    player.Progress(2);
    player.Save();
    // These values can only come from the file, since Fresh loads the records again.
    game::GamePlayerData& again = Fresh().PlayerData();
    EXPECT_EQ(again.GetCoin(), 12);
    EXPECT_EQ(again.GetCurrentMasterStageId(), 2);
    EXPECT_EQ(again.GetStagePlayData(2).state, StagePlayData::NEW);
}

TEST(GamePlayerData, FailedSaveReachesTheCallerAndKeepsMemory) {
    SaveSandbox sandbox;
    game::GamePlayerData& player = Fresh().PlayerData();
    player.AddCoin(5);
    // The hook throws a plain runtime_error at the first write point reached, and the caller must
    // still see it as a SaveError.
    SaveFile::SetFaultHook([](SaveFile::WritePoint) { throw std::runtime_error("disk full"); });
    EXPECT_THROW(player.Save(), game::Save::SaveError);
    EXPECT_EQ(player.GetCoin(), 5);
}

TEST(GameSettingsData, FinishTutorialKeepsOneRecordAndWritesEveryTime) {
    SaveSandbox sandbox;
    game::GameSettingsData& settings = Fresh().SettingsData();
    // The counter starts after Fresh, so writes made while loading are not counted.
    WriteCounter counter;
    settings.FinishTutorial("how_to_play_1");
    settings.FinishTutorial("how_to_play_1");
    EXPECT_EQ(counter.writes, 2);
    EXPECT_TRUE(settings.IsFinishTutorial("how_to_play_1"));
    EXPECT_FALSE(settings.IsFinishTutorial("how_to_play_2"));
    // The second call found the existing record and did not append another, although it wrote the
    // file again.
    EXPECT_EQ(JsonSaver::ToJsonText(settings.GetSaveData()),
              R"({"tutorialDataList":[{"groupId":"how_to_play_1","state":1}]})");
    EXPECT_TRUE(Fresh().SettingsData().IsFinishTutorial("how_to_play_1"));
}

TEST(GameSettingsData, RecordsWithoutGroupAreSkippedAndTheFirstOfAGroupWins) {
    SaveSandbox sandbox;
    WriteSaveText(sandbox, "SettingsData",
                  R"({"tutorialDataList":[{"state":1},{"groupId":null,"state":1},)"
                  R"({"groupId":"how_to_play_1","state":0},{"groupId":"how_to_play_1","state":1},)"
                  R"({"groupId":"how_to_play_2","state":1}]})");
    game::GameSettingsData& settings = Fresh().SettingsData();
    // Two records name this group, with states 0 and 1. The first decides, so the tutorial counts
    // as unfinished.
    EXPECT_FALSE(settings.IsFinishTutorial("how_to_play_1"));
    EXPECT_TRUE(settings.IsFinishTutorial("how_to_play_2"));
    // The first two records have a missing or null group and state 1. They must not turn into a
    // finished tutorial with an empty name.
    EXPECT_FALSE(settings.IsFinishTutorial(""));
    settings.FinishTutorial("how_to_play_1");
    const auto& list = settings.GetSaveData().tutorialDataList;
    // Finishing changes the first record of the group in place, at index 2. Nothing is appended,
    // and the records that lookups skip stay in the list.
    ASSERT_EQ(list.size(), 5u);
    EXPECT_EQ(list[2].state, 1);
    EXPECT_EQ(list[3].state, 1);
}

TEST(GameDataManager, InitFailsWhenTheFilesDirectoryCannotBeFoundAndKeepsTheRecords) {
    SaveSandbox sandbox;
    Fresh().PlayerData().AddCoin(9);
    // A plain file stands where the directory should be, so no files directory can be made there
    // and Init throws.
    test::WriteBytes(sandbox.File("blocker"), {});
    game::LocalStoragePath::SetFilesDirectory(std::make_shared<sdk::DesktopFilesDirectory>(sandbox.File("blocker")));
    EXPECT_THROW(GameDataManager::Instance().Init(), sdk::FilesDirectoryError);
    // The 9 coins were not saved, so they survive only if Init finds the directory before it
    // touches the records in memory.
    EXPECT_EQ(GameDataManager::Instance().PlayerData().GetCoin(), 9);
}

}  // namespace
