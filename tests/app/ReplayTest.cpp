// Every stage cleared by a replay through the real executable, headless: progress written
// beforehand through the game's own save code (stages before it cleared, it current, both
// tutorials finished), the script taps the title's play button, turns with the one button
// and taps the result's next button, and the save files read back afterwards show the clear,
// its coins and the next stage current. A fresh start plays stage 1 by taps alone.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/Json.h"
#include "game/core/data/GameDataManager.h"
#include "game/core/master/MasterManager.h"
#include "game/core/save/LocalStoragePath.h"
#include "sdk/DesktopFilesDirectory.h"
#include "tests/support/TestFiles.h"

namespace {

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

class Replays : public ::testing::TestWithParam<int> {
protected:
    // Stages 1 ... stage-1 cleared, stage current, both tutorials seen.
    void WriteProgress(int stage) {
        auto& data = game::GameDataManager::Instance();
        data.Init();
        for (int id = 1; id < stage; ++id) {
            game::StagePlayData& record = data.PlayerData().GetStagePlayData(id);
            record.state = game::StagePlayData::CLEAR;
            record.hearts = 3;
        }
        data.PlayerData().Progress(stage);
        data.PlayerData().Save();
        data.SettingsData().FinishTutorial("how_to_play_1");
        data.SettingsData().FinishTutorial("how_to_play_2");
    }
    test::SaveSandbox sandbox;
};

}  // namespace

TEST_P(Replays, TheReplayClearsTheStageAddsItsCoinsAndMakesTheNextOneCurrent) {
    const int stage = GetParam();
    ASSERT_TRUE(std::filesystem::exists(Replay(stage))) << Replay(stage);
    WriteProgress(stage);
    ASSERT_EQ(RunReplay(sandbox.Dir(), Replay(stage)).exitCode, 0);

    game::GamePlayerData saved;  // read back from the file the game wrote
    const game::StagePlayData& record = saved.GetStagePlayData(stage);
    EXPECT_EQ(record.state, game::StagePlayData::CLEAR);
    EXPECT_GE(record.hearts, 1);
    // A comfortable margin: at least a fifth of the time limit left.
    game::Master::MasterManager::Instance().Init();
    EXPECT_GE(record.time, game::Master::MasterManager::Instance().Stage().Get(stage)->time / 5.0f);
    EXPECT_EQ(saved.GetCoin(), record.coins);  // the earlier records hold none
    const bool itemStage = stage == 3 || stage == 7;
    if (itemStage) EXPECT_GT(record.coins, 0);
    EXPECT_EQ(saved.GetCurrentMasterStageId(), stage == 8 ? 1 : stage + 1);
    EXPECT_NE(saved.GetStagePlayData(saved.GetCurrentMasterStageId()).state, game::StagePlayData::HIDE);
}

INSTANTIATE_TEST_SUITE_P(Stages, Replays, ::testing::Range(1, 9),
                         [](const ::testing::TestParamInfo<int>& info) { return "Stage" + std::to_string(info.param); });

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
