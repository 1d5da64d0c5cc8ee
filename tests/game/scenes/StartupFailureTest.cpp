// A start-up step that cannot finish stops there and says why, instead of leaving the player
// behind a dark screen with the log switched off.
#include <gtest/gtest.h>

#include "engine/testing/TestWorld.h"
#include "engine/ui/Screen.h"
#include "game/core/GameComponents.h"
#include "game/core/save/LocalStoragePath.h"
#include "game/core/services/GameAnalyticsManager.h"
#include "game/scenes/GameSceneManager.h"
#include "game/ui/framework/UIViewManager.h"
#include "game/ui/screens/TitleView.h"
#include "sdk/DesktopFilesDirectory.h"
#include "tests/support/TestFiles.h"

using engine::testing::TestWorld;

namespace {
class StartupFailure : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Screen::Reset();
        game::RegisterGameComponents();
        game::GameSceneManager::ReportStartupFailure("");
    }
    void TearDown() override { game::LocalStoragePath::SetFilesDirectory(nullptr); }
    bool TitleShown() {
        auto* title = game::UIViewManager::Instance().GetView<game::TitleView>("TitleView");
        return title && title->IsShow();
    }
    test::SaveSandbox sandbox;
    TestWorld t;
};
}  // namespace

TEST_F(StartupFailure, MissingAnalyticsComponentStopsTheStartUpStep) {
    ASSERT_NE(t.world.LoadSceneNow("Boot"), nullptr);
    t.world.Destroy(game::GameAnalyticsManager::Instance());
    t.StepSeconds(1.5f);
    EXPECT_NE(game::GameSceneManager::StartupFailure().find("GameAnalyticsManager"), std::string::npos);
    EXPECT_FALSE(TitleShown());
}

TEST_F(StartupFailure, UnusableFilesDirectoryStopsTheStartUpStep) {
    game::LocalStoragePath::SetFilesDirectory(std::make_shared<sdk::DesktopFilesDirectory>("/proc/railwalk-cannot-be-here"));
    ASSERT_NE(t.world.LoadSceneNow("Boot"), nullptr);
    t.StepSeconds(1.5f);
    EXPECT_NE(game::GameSceneManager::StartupFailure().find("/proc/railwalk-cannot-be-here"), std::string::npos);
    EXPECT_FALSE(TitleShown());
}

TEST_F(StartupFailure, AHealthyStartLeavesNoFailure) {
    ASSERT_NE(t.world.LoadSceneNow("Boot"), nullptr);
    t.StepSeconds(1.5f);
    EXPECT_TRUE(game::GameSceneManager::StartupFailure().empty());
    EXPECT_TRUE(TitleShown());
}
