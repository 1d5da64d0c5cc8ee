// The railwalk executable run headless as CI and players' scripts run it: command line,
// screenshot, UI dump and scripted taps.
#include <gtest/gtest.h>

#include <filesystem>
#include <cstdlib>
#include <fstream>

#include "engine/core/Json.h"
#include "tests/support/TestFiles.h"

namespace {
test::CommandResult RunGame(std::vector<std::string> args) {
    // Mesa keeps a few allocations at exit from a driver already unloaded; in sanitizer
    // builds the game's leak report would only list those. Memory errors are still caught.
    ::setenv("ASAN_OPTIONS", "detect_leaks=0", 1);
    args.insert(args.begin(), RAILWALK_APP_PATH);
    return test::RunCommand(args);
}

engine::Json ReadJson(const std::filesystem::path& path) {
    std::ifstream in(path);
    return engine::Json::parse(in);
}

const engine::Json* FindScreen(const engine::Json& dump, const std::string& name) {
    for (const auto& screen : dump["screens"])
        if (screen["name"] == name) return &screen;
    return nullptr;
}

bool HasText(const engine::Json& screen, const std::string& text) {
    for (const auto& t : screen["texts"])
        if (t == text) return true;
    return false;
}
}  // namespace

TEST(AppRun, BadArgumentsAreRefused) {
    EXPECT_EQ(RunGame({"--frames"}).exitCode, 2);
    EXPECT_EQ(RunGame({"--size", "0x10"}).exitCode, 2);
    EXPECT_EQ(RunGame({"--wat"}).exitCode, 2);
    test::TempDir dir;
    std::ofstream(dir.Path() / "bad.json") << R"({"events": [{"tap": [1, 2]}]})";
    EXPECT_EQ(RunGame({"--headless", "--frames", "1", "--input", (dir.Path() / "bad.json").string()}).exitCode, 1);
}

TEST(AppRun, AStartUpThatCannotFinishEndsTheRunWithAnError) {
    EXPECT_EQ(RunGame({"--headless", "--frames", "30", "--data-dir", "/proc/railwalk-cannot-be-here"}).exitCode, 1);
}

TEST(AppRun, HeadlessRunWritesScreenshotUiDumpAndTheEmptySaves) {
    test::TempDir dir;
    auto shot = dir.Path() / "shot.png";
    auto dump = dir.Path() / "ui.json";
    auto result = RunGame({"--headless", "--frames", "20", "--size", "270x480", "--data-dir", (dir.Path() / "data").string(),
                           "--screenshot", shot.string(), "--dump-ui", dump.string()});
    ASSERT_EQ(result.exitCode, 0);
    EXPECT_GT(std::filesystem::file_size(shot), 100u);
    engine::Json ui = ReadJson(dump);
    EXPECT_EQ(ui["screen"], engine::Json::array({270, 480}));
    const engine::Json* title = FindScreen(ui, "TitleView");
    ASSERT_NE(title, nullptr);
    EXPECT_TRUE((*title)["shown"].get<bool>());
    EXPECT_TRUE(HasText(*title, "First Steps"));
    // A first run creates both save files, empty.
    for (const char* name : {"PlayerData", "SettingsData"}) {
        auto file = dir.Path() / "data" / name;
        ASSERT_TRUE(std::filesystem::exists(file)) << name;
        EXPECT_EQ(std::filesystem::file_size(file), 0u) << name;
    }
}

TEST(AppRun, ScriptedTapsReachButtonsThroughTheEventSystem) {
    test::TempDir dir;
    auto script = dir.Path() / "taps.json";
    auto dump = dir.Path() / "ui.json";
    // The first tap comes after the buttons' half-second lock-out from start-up.
    std::ofstream(script) << R"({"events": [{"at": 1.0, "tap": "SettingsButton"}, {"at": 1.8, "tap": "License"}]})";
    auto result = RunGame({"--headless", "--seconds", "3", "--data-dir", (dir.Path() / "data").string(), "--input",
                           script.string(), "--dump-ui", dump.string()});
    ASSERT_EQ(result.exitCode, 0);
    engine::Json ui = ReadJson(dump);
    const engine::Json* settings = FindScreen(ui, "SettingsView");
    const engine::Json* popup = FindScreen(ui, "PopupView");
    ASSERT_TRUE(settings && popup);
    EXPECT_TRUE((*settings)["shown"].get<bool>());
    EXPECT_TRUE((*popup)["shown"].get<bool>());
    EXPECT_FALSE((*FindScreen(ui, "TitleView"))["shown"].get<bool>());
}
