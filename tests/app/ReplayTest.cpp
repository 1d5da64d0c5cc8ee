// Every stage on the road from stage 1 cleared by a replay through the real executable,
// headless: progress written beforehand through the game's own save code (stages before it
// cleared, it current, both tutorials finished), the script taps the title's play button,
// turns with the one button and taps the result's next button, and the save files read back
// afterwards show the clear, its coins and the next stage current. The stages come from the
// stage table, so a new row on the road needs its replay. A fresh start plays stage 1 by taps
// alone.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "engine/core/Json.h"
#include "game/core/data/GameDataManager.h"
#include "game/core/save/LocalStoragePath.h"
#include "sdk/DesktopFilesDirectory.h"
#include "tests/support/StageRoad.h"
#include "tests/support/TestFiles.h"
#include "tools/replay/PlayData.h"

namespace {

using game::Master::MasterStage;

const std::filesystem::path REPLAYS = std::filesystem::path(RAILWALK_TEST_FIXTURES) / ".." / "replays";

std::filesystem::path Replay(int stage) { return REPLAYS / ("stage-" + std::to_string(stage) + ".json"); }

// The script's last event plus time for the ride ending (8.5 s) and the change to be saved.
float RunSeconds(const std::filesystem::path& script) {
    std::ifstream in(script);
    const engine::Json json = engine::Json::parse(in);
    double last = 0;
    for (const auto& event : json["events"]) last = std::max(last, event["at"].get<double>());
    return static_cast<float>(last) + 10.0f;
}

test::CommandResult RunReplay(const std::filesystem::path& dataDir, const std::filesystem::path& script,
                              const std::string& dumpUi = {}) {
    ::setenv("ASAN_OPTIONS", "detect_leaks=0", 1);  // Mesa's allocations at exit, as in AppRunTest
    std::vector<std::string> args{RAILWALK_APP_PATH, "--headless", "--data-dir", dataDir.string(), "--input", script.string(),
                                  "--seconds", std::to_string(RunSeconds(script))};
    if (!dumpUi.empty()) args.insert(args.end(), {"--dump-ui", dumpUi});
    return test::RunCommand(args);
}

class ReplayRun : public ::testing::Test {
protected:
    void WriteProgress(int stage) { replay::WriteProgressBefore(stage); }  // both tutorials closed
    test::SaveSandbox sandbox;
};

class Replays : public ReplayRun, public ::testing::WithParamInterface<int> {};

}  // namespace

TEST_P(Replays, TheReplayClearsTheStageAddsItsCoinsAndMakesTheNextOneCurrent) {
    const int stage = GetParam();
    const auto row = test::StageRow(stage);
    ASSERT_TRUE(std::filesystem::exists(Replay(stage))) << Replay(stage);
    WriteProgress(stage);
    ASSERT_EQ(RunReplay(sandbox.Dir(), Replay(stage)).exitCode, 0);

    game::GamePlayerData saved;  // read back from the file the game wrote
    const game::StagePlayData& record = saved.GetStagePlayData(stage);
    EXPECT_EQ(record.state, game::StagePlayData::CLEAR);
    EXPECT_GE(record.hearts, 1);
    EXPECT_GE(record.time, row->time / 5.0f);  // a comfortable margin: at least a fifth of the time limit left
    EXPECT_EQ(saved.GetCoin(), record.coins);  // the earlier records hold none
    if (row->clearType == game::Master::MasterStageClearType::ItemComplete) EXPECT_GT(record.coins, 0);
    EXPECT_EQ(saved.GetCurrentMasterStageId(), row->next == -1 ? 1 : row->next);
    EXPECT_NE(saved.GetStagePlayData(saved.GetCurrentMasterStageId()).state, game::StagePlayData::HIDE);
}

INSTANTIATE_TEST_SUITE_P(Stages, Replays, ::testing::ValuesIn(test::StageRoad()),
                         [](const ::testing::TestParamInfo<int>& info) { return "Stage" + std::to_string(info.param); });

// A row that no `next` leads to is never played: the title plays the current stage and a
// clear makes the row's `next` current.
TEST(StageRoad, EveryRowOfTheStageTableLiesOnTheRoadFromStageOne) {
    const std::vector<int> road = test::StageRoad();
    ASSERT_FALSE(road.empty()) << "the stage table has no stage 1";
    EXPECT_EQ(test::StageRow(road.back())->next, -1) << "the road does not end with next -1 after stage " << road.back()
                                         << " (its next is missing from the table, or leads back)";
    std::vector<int> off;
    for (const auto& row : test::StageRows())
        if (std::find(road.begin(), road.end(), row->id) == road.end()) off.push_back(row->id);
    EXPECT_TRUE(off.empty()) << "no row's next leads to stage(s) " << test::ListOfIds(off)
                             << ": link them into the road (the last row's next, -1, becomes the new stage's id)";
}

TEST(StageRoad, EveryStageOnTheRoadHasAReplay) {
    std::vector<int> missing;
    for (int id : test::StageRoad())
        if (!std::filesystem::exists(Replay(id))) missing.push_back(id);
    EXPECT_TRUE(missing.empty()) << "no replay for stage(s) " << test::ListOfIds(missing) << " in " << REPLAYS
                                 << " (docs/stage-play.md, \"Replays\", says how to record one)";
}

// The recorder (tools/replay) plays a stage along its layout's route and writes a script that
// the real executable then clears the stage with.
TEST_F(ReplayRun, TheRecorderWritesAReplayThatClearsTheStage) {
    test::TempDir out;
    const auto script = out.Path() / "stage-1.json";
    const test::CommandResult recorded = test::RunCommand({RAILWALK_RECORD_PATH, "--stage", "1", "--out", script.string()});
    ASSERT_EQ(recorded.exitCode, 0) << recorded.errors;
    EXPECT_NE(recorded.output.find("turn 2 at"), std::string::npos) << recorded.output;
    std::ifstream in(script);
    const engine::Json events = engine::Json::parse(in)["events"];
    ASSERT_EQ(events.size(), 4u);  // the play button, the two corners of stage 1's route, the next button
    EXPECT_EQ(events.front()["tap"], "PlayButton");
    EXPECT_EQ(events[1]["key"], "space");
    EXPECT_EQ(events.back()["tap"], "NextButton");

    WriteProgress(1);
    const auto file = sandbox.Dir() / "recorded.json";
    std::ofstream(file) << engine::Json{{"events", events}}.dump();
    ASSERT_EQ(RunReplay(sandbox.Dir(), file).exitCode, 0);
    EXPECT_EQ(game::GamePlayerData().GetStagePlayData(1).state, game::StagePlayData::CLEAR);
}

TEST(ReplayRecorder, AStageWithoutARowOrARouteIsAnError) {
    const test::CommandResult noRow = test::RunCommand({RAILWALK_RECORD_PATH, "--stage", "99"});
    EXPECT_EQ(noRow.exitCode, 1);
    EXPECT_NE(noRow.errors.find("the stage table has no stage 99"), std::string::npos) << noRow.errors;
    const test::CommandResult noRoute = test::RunCommand({RAILWALK_RECORD_PATH, "--stage", "1", "--walk", "1,2"});
    EXPECT_EQ(noRoute.exitCode, 1);
    EXPECT_NE(noRoute.errors.find("no route"), std::string::npos) << noRoute.errors;
    EXPECT_EQ(test::RunCommand({RAILWALK_RECORD_PATH, "--stages", "1"}).exitCode, 2);
}

TEST(FreshStart, TapsAlonePlayStageOneToItsResultAndOnToStageTwo) {
    test::TempDir dir;
    const auto dump = dir.Path() / "ui.json";
    ASSERT_EQ(RunReplay(dir.Path() / "data", REPLAYS / "fresh-start.json", dump.string()).exitCode, 0);

    test::SaveSandbox reader;  // points the save code at the run's data directory
    game::LocalStoragePath::SetFilesDirectory(std::make_shared<sdk::DesktopFilesDirectory>(dir.Path() / "data"));
    game::GamePlayerData saved;
    EXPECT_EQ(saved.GetStagePlayData(1).state, game::StagePlayData::CLEAR);
    EXPECT_EQ(saved.GetCurrentMasterStageId(), 2);
    // Stage 2 opens with its first tutorial, which the script pages through and closes.
    EXPECT_TRUE(game::GameSettingsData().IsFinishTutorial("how_to_play_1"));
    std::ifstream in(dump);
    const engine::Json ui = engine::Json::parse(in);
    bool introShown = false;
    for (const auto& screen : ui["screens"])
        if (screen["name"] == "StageStartView" || screen["name"] == "GameView")
            for (const auto& text : screen["texts"]) introShown |= text == "Platform Two";
    EXPECT_TRUE(introShown);
}
