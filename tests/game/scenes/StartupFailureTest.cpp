// A start-up step that cannot finish stops there and says why, instead of leaving the player
// behind a dark screen with the log switched off.
#include <gtest/gtest.h>

#include <functional>

#include "engine/testing/TestWorld.h"
#include "engine/ui/Screen.h"
#include "game/GameComponents.h"
#include "game/core/save/LocalStoragePath.h"
#include "game/core/services/GameAnalyticsManager.h"
#include "game/scenes/GameSceneManager.h"
#include "game/ui/framework/UIViewManager.h"
#include "game/ui/screens/TitleView.h"
#include "sdk/DesktopFilesDirectory.h"
#include "tests/support/TestFiles.h"

using engine::testing::TestWorld;

namespace {

using test::AssetCopy;

// The failure text and the files directory are static state that outlives a test, so SetUp empties
// the first and TearDown drops the second.
class StartupFailure : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Screen::Reset();
        game::RegisterGameComponents();
        game::GameSceneManager::ReportStartupFailure("");
    }
    void TearDown() override { game::LocalStoragePath::SetFilesDirectory(nullptr); }
    // A title view that was never created counts as not shown, just like a hidden one, so a
    // start-up that stops early gives false instead of a null access.
    static bool TitleShown() {
        auto* title = game::UIViewManager::Instance().GetView<game::TitleView>("TitleView");
        return title && title->IsShow();
    }
};
}  // namespace

TEST_F(StartupFailure, WhatTheStartUpStepNeedsAndTheReasonItGives) {
    struct Case {
        const char* what;
        std::function<void(AssetCopy&)> before;  // before the boot scene loads
        // A flag rather than part of `before`, because the component is removed from a world whose
        // boot scene has already loaded.
        bool removeAnalytics;
        const char* reason;  // a part of the failure text; empty for a healthy start
    };
    const Case cases[] = {
        {"a healthy start", {}, false, ""},
        {"no analytics component", {}, true, "GameAnalyticsManager"},
        {"an unusable files directory",
         [](AssetCopy&) {
             // Linux does not let ordinary directories be made under /proc, so this path fails
             // even for root.
             game::LocalStoragePath::SetFilesDirectory(
                 std::make_shared<sdk::DesktopFilesDirectory>("/proc/railwalk-cannot-be-here"));
         },
         false, "/proc/railwalk-cannot-be-here"},
        {"an unreadable stage table", [](AssetCopy& assets) { assets.Write("MasterData/MasterStage", "{ not json"); },
         false, "master table MasterData/MasterStage: MasterData/MasterStage.json is not valid JSON"},
        {"a tutorial table with a bad field",
         [](AssetCopy& assets) { assets.Write("MasterData/MasterTutorial", R"({"masterList":[{"id":"one"}]})"); }, false,
         "master table MasterData/MasterTutorial"},
    };
    for (const Case& c : cases) {
        // The cases share one test body, so SetUp does not run between them; without this a reason
        // left by one case could satisfy or spoil the next.
        game::GameSceneManager::ReportStartupFailure("");
        test::SaveSandbox sandbox;
        AssetCopy assets;
        // An empty function would throw if called, so cases without preparation skip it.
        if (c.before) c.before(assets);
        TestWorld t;
        ASSERT_NE(t.world.LoadSceneNow("Boot"), nullptr) << c.what;
        if (c.removeAnalytics) t.world.Destroy(game::GameAnalyticsManager::Instance());
        // Gives the start-up steps simulated time to reach the title or stop with a reason; the
        // checks below read whichever state results.
        t.StepSeconds(1.5f);
        const std::string& failure = game::GameSceneManager::StartupFailure();
        if (*c.reason) {
            EXPECT_NE(failure.find(c.reason), std::string::npos) << c.what << ": " << failure;
        } else {
            EXPECT_TRUE(failure.empty()) << c.what << ": " << failure;
        }
        // `*c.reason` is the first character: "" gives '\0', so the title must show, while
        // "GameAnalyticsManager" gives 'G', so it must not.
        EXPECT_EQ(TitleShown(), !*c.reason) << c.what;
        // TearDown runs once after the whole loop, so each case drops its own directory here;
        // TearDown still covers the early return of ASSERT_NE.
        game::LocalStoragePath::SetFilesDirectory(nullptr);
    }
}
