// The difficulty tool: the scripts it plays (one press moved, random pressers) and a coarse
// measurement of stage 1 through the game, which also holds stage 1 to its bound: every press
// of its replay may come 0.4 s early or late with the stage still cleared.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "tests/support/TestFiles.h"
#include "tools/difficulty/Difficulty.h"

namespace {

// Checks the difficulty tool at two levels. The DifficultyScripts tests call Shifted and
// RandomPresser directly and look at the scripts they return; the shift test starts from the four
// events built here. The DifficultyTool tests run the built program as a separate process and
// judge it by its exit code, its output and the JSON file it writes.
replay::ReplayScript Script() {
    replay::ReplayScript script;
    script.Add(1.0, "tap", "PlayButton");
    script.Add(5.0, "key", "space");
    script.Add(5.5, "tap", "TurnButton");
    script.Add(9.0, "tap", "NextButton");
    return script;
}

}  // namespace

TEST(DifficultyScripts, AShiftMovesOneTurnByFramesAndKeepsTheEventsInTimeOrder) {
    const replay::ReplayScript script = Script();
    // Turns gives indices into the events: the space key and the TurnButton tap count, the
    // PlayButton and NextButton taps do not. Shifted takes a place in this list, so its 0 means
    // event 1.
    ASSERT_EQ(script.Turns(), (std::vector<size_t>{1, 2}));
    const replay::ReplayScript later = difficulty::Shifted(script, 0, 30);  // one second past the second turn's 5.5
    // The space press moves from 5.0 to 6.0 and so passes the tap at 5.5: the two change places,
    // and no event is lost.
    ASSERT_EQ(later.events.size(), 4u);
    EXPECT_DOUBLE_EQ(later.events[1].at, 5.5);
    EXPECT_EQ(later.events[1].json["tap"], "TurnButton");
    EXPECT_DOUBLE_EQ(later.events[2].at, 6.0);
    // An event holds its time twice, as `at` and inside its JSON, and a shift has to change both.
    EXPECT_DOUBLE_EQ(later.events[2].json["at"].get<double>(), 6.0);
    // Turn 1 is the tap at 5.5. At 30 frames a second, -3 frames are -0.1 s, which gives 5.4; a
    // tolerance is used because these fractions are not exact in binary.
    const replay::ReplayScript earlier = difficulty::Shifted(script, 1, -3);
    EXPECT_NEAR(earlier.events[2].at, 5.4, 1e-9);
    EXPECT_DOUBLE_EQ(earlier.events[3].at, 9.0);
}

TEST(DifficultyScripts, ARandomPresserPressesEveryFewSecondsTheSameWayForTheSameSeed) {
    difficulty::Settings settings;
    const replay::ReplayScript a = difficulty::RandomPresser(7, settings, 90.0);
    EXPECT_EQ(a.Text(), difficulty::RandomPresser(7, settings, 90.0).Text());
    EXPECT_NE(a.Text(), difficulty::RandomPresser(8, settings, 90.0).Text());
    ASSERT_GT(a.events.size(), 30u);  // 86 s of presses at most 3 s apart
    EXPECT_EQ(a.events[0].json["tap"], "PlayButton");
    // The first press is measured from the start of play and each later one from the press before
    // it. The small margins below allow for rounding.
    double last = settings.playStart;
    for (size_t i = 1; i < a.events.size(); ++i) {
        EXPECT_TRUE(a.events[i].IsTurn());
        EXPECT_GE(a.events[i].at - last, settings.presserGapMin - 1e-9);
        EXPECT_LE(a.events[i].at - last, settings.presserGapMax + 1e-9);
        EXPECT_LT(a.events[i].at, 90.0);
        last = a.events[i].at;
    }
}

TEST(DifficultyTool, MeasuresStageOneThroughTheGameWithinItsBounds) {
    ::setenv("ASAN_OPTIONS", "detect_leaks=0", 1);  // the plays' processes, as in the replay test
    test::TempDir dir;
    const auto json = dir.Path() / "difficulty.json";
    const test::CommandResult run = test::RunCommand({RAILWALK_DIFFICULTY_PATH, "--stages", "1", "--step", "3", "--reach", "0.5",
                                                      "--pressers", "4", "--jobs", "4", "--json", json.string()});
    // Stops here on failure, with the tool's own error text, since the JSON file read below may
    // not exist then.
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    EXPECT_NE(run.output.find("| 1 First Steps | "), std::string::npos) << run.output;
    std::ifstream in(json);
    const engine::Json figures = engine::Json::parse(in);
    ASSERT_EQ(figures["stages"].size(), 1u);
    const engine::Json& stage = figures["stages"][0];
    EXPECT_TRUE(stage["replayClears"].get<bool>());
    const replay::ReplayScript replay = replay::ReplayScript::Load(std::string(RAILWALK_TEST_FIXTURES) + "/../replays/stage-1.json");
    // One entry for each turn of the replay; its other events are not measured.
    ASSERT_EQ(stage["presses"].size(), replay.Turns().size());
    for (const engine::Json& press : stage["presses"]) {
        EXPECT_GE(press["early"].get<double>(), 0.4) << press.dump();
        // 0.4 s is the bound the stage has to keep. The 0.5 s limit on late presses is the --reach
        // given above: the search looks no further, so a larger figure would be wrong.
        EXPECT_GE(press["late"].get<double>(), 0.4) << press.dump();
        EXPECT_LE(press["late"].get<double>(), 0.5 + 1e-9) << press.dump();
    }
    EXPECT_EQ(stage["pressers"], 4);
    // How many random pressers clear the stage is left open; it only cannot be more than the 4
    // that played.
    EXPECT_LE(stage["pressersCleared"].get<int>(), 4);
}

TEST(DifficultyTool, AStageWithoutAReplayIsAnError) {
    test::TempDir dir;
    // The replay directory is fresh and empty, so stage 1 has no replay in it.
    const test::CommandResult run = test::RunCommand({RAILWALK_DIFFICULTY_PATH, "--stages", "1", "--replays", dir.Path().string()});
    // Exactly 1, the tool's own failure; RunCommand would give -1 had the process been ended by a
    // signal.
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.errors.find("stage-1.json: cannot be read"), std::string::npos) << run.errors;
}
