// A cleared stage play through the real boot scene, stage scenes and screens: the goal
// sequence once per play, the result with its count-up and confetti, the record, coins, next
// stage and save of the next action, the last stage, the ride ending's timing, the store
// review after stage 3, and the ending's services missing.
#include <gtest/gtest.h>

#include "engine/camera/CameraBrain.h"
#include "engine/core/GameObject.h"
#include "game/core/data/GameDataManager.h"
#include "game/presentation/camera/CameraManager.h"
#include "game/presentation/effects/EffectManager.h"
#include "game/scenes/GameSceneManager.h"
#include "game/stage/GameRuleManager.h"
#include "game/stage/ItemCompleteManager.h"
#include "game/stage/StageManager.h"
#include "game/stage/TimelineManager.h"
#include "game/ui/screens/GameView.h"
#include "game/ui/screens/StageResultView.h"
#include "tests/engine/ui/UITestSupport.h"
#include "tests/game/scenes/StagePlayFixture.h"

using game::StageData;
using game::StagePlayData;
using sdk::ProgressionStatus;
using test::Toast;

namespace {

// Raises the goal in running stage plays and checks what follows, up to the next scene. A test
// boots, enters a stage, waits for the clock, calls the goal through GameRuleManager and then
// steps frames until the result screen and its next button can be used. The play's StageData is
// the shared state: tests put turns, coins, hearts and time into it, then look for those values on
// screen, in the analytics and in the saved progress. Where earlier progress matters, it is
// written before the boot.
const glm::vec4 YELLOW{1.0f, 0.92156863f, 0.015686275f, 1.0f};

class StageClear : public test::StagePlay {
protected:
    // Plays the stage to the moment the clock runs, then raises the goal.
    std::shared_ptr<StageData> PlayToGoal(int stageId) {
        // Entering goes through GameSceneManager, so Boot() must have run first. PlayStage() does
        // its own boot and must not be combined with this helper.
        if (!Enter(stageId)) return nullptr;
        if (!StepUntil([this] { return Scene()->GetStageData()->advanceFlag; }, 10.0f)) return nullptr;
        t.StepSeconds(0.5f);
        auto data = Scene()->GetStageData();
        game::GameRuleManager::Instance()->OnGoal();
        return data;
    }
    // Plays on until the result's next button shows and taps it.
    bool TapNextOnResult() {
        auto* result = View<game::StageResultView>("StageResultView");
        // The button appears only after the hearts and coins have been counted up, so its active
        // state, not the screen's, tells when a tap can work.
        if (!result || !StepUntil([&] { return result->nextButton->GetGameObject().ActiveSelf(); }, 10.0f)) return false;
        // Layouts are brought up to date before the rectangle is read; otherwise the tap could aim
        // at a stale position.
        engine::Canvas::UpdateAllLayouts();
        engine::Rect r = static_cast<engine::RectTransform&>(result->nextButton->GetTransform()).WorldRect();
        t.Tap({r.x + r.width * 0.5f, r.y + r.height * 0.5f});
        t.Step(2);
        return true;
    }
    // Refers to the live progress in memory. A newly constructed GamePlayerData, as used further
    // down, reads the save file instead.
    static game::GamePlayerData& Progress() { return game::GameDataManager::Instance().PlayerData(); }
};

TEST_F(StageClear, TheGoalSequenceRunsOnceAndOpensTheResultWithConfetti) {
    auto data = PlayStage(1);
    ASSERT_NE(data, nullptr);
    // Set before the goal so that both can be recognised later: the 2 turns as the score of the
    // Complete event, the 3 coins as the number on the result screen.
    data->turnCount = 2;
    data->coins = 3;
    auto* rules = game::GameRuleManager::Instance();
    rules->OnGoal();
    rules->OnGoal();  // a second contact in the same play changes nothing

    EXPECT_FALSE(data->advanceFlag);
    // A failed play ends with IsReady() false, so this is where the two endings differ.
    EXPECT_TRUE(Scene()->IsReady());  // a clear keeps the per-frame work
    EXPECT_FALSE(View<game::GameView>("GameView")->backButton->GetGameObject().ActiveSelf());
    EXPECT_FALSE(Shown("GamePadView"));
    EXPECT_EQ(Toasts(), (std::vector<Toast>{{"GOOOAL!!", YELLOW}}));
    ASSERT_EQ(analytics->Count(ProgressionStatus::Complete), 1);
    EXPECT_EQ(analytics->events.back().score, 2);
    EXPECT_FALSE(Player()->_collider->IsEnabled());
    EXPECT_FALSE(Player()->IsActivateTurn());

    ASSERT_TRUE(StepUntil([&] { return Shown("StageResultView"); }, 4.0f));
    // The agent is switched off by the time the result shows. After a failure it stays enabled.
    EXPECT_FALSE(Player()->Agent()->IsEnabled());
    EXPECT_TRUE(Player()->IsStopMove());
    auto* result = View<game::StageResultView>("StageResultView");
    EXPECT_EQ(Text(result->stageNameValue), "First Steps");
    // Three hearts light over 1.9 s, the coins count up over 0.6 s, the button a second later.
    t.StepSeconds(3.0f);
    int lit = 0;
    for (const auto& heart : result->heartGauge->heartList) lit += heart->IsFull() ? 1 : 0;
    EXPECT_EQ(lit, 3);
    EXPECT_EQ(Text(result->coinWidget->coinValue), "3");
    EXPECT_TRUE(result->nextButton->GetGameObject().ActiveSelf());
    EXPECT_NE(game::EffectManager::Instance()->Cache()->GetActiveCacheByIdentifier("FX_Confetti_01"), nullptr);
    // Counted again after the result has played out: neither the second OnGoal() nor the result
    // screen sent another Complete event.
    EXPECT_EQ(analytics->Count(ProgressionStatus::Complete), 1);
    EXPECT_EQ(reviewRequests, 0);  // stage 1 asks for no review
}

TEST_F(StageClear, TheNextActionRecordsTheClearOverAnyEarlierOneAddsTheCoinsAndSaves) {
    WriteProgress(2, {"how_to_play_1"});
    // The fields are stage id, hearts, coins, time left and state, as the expected record below
    // shows. Every value here beats the new clear, so a rule that kept the best result would fail
    // the test.
    Progress().GetStagePlayData(1) = {1, 3, 9, 80.0f, StagePlayData::CLEAR};  // an earlier, better clear
    Progress().AddCoin(9);
    // Saved before the boot, so the files already hold the better clear and the nine coins when
    // the game starts.
    Progress().Save();
    Boot();
    auto data = PlayToGoal(1);
    ASSERT_NE(data, nullptr);
    // Changed after the goal, yet expected in the record: the play's values are read when the next
    // action runs, not when the goal is raised.
    data->heartNum = 1;
    data->coins = 2;
    data->time = 61.5f;
    ASSERT_TRUE(TapNextOnResult());

    const StagePlayData expected{1, 1, 2, 61.5f, StagePlayData::CLEAR};
    EXPECT_EQ(Progress().GetStagePlayData(1), expected);
    // The 9 coins already owned plus the 2 of this play. The 9 coins in the replaced record are
    // neither subtracted nor counted again.
    EXPECT_EQ(Progress().GetCoin(), 11);
    EXPECT_EQ(Progress().GetCurrentMasterStageId(), 2);
    EXPECT_EQ(Progress().GetStagePlayData(2).state, StagePlayData::NEW);
    game::GamePlayerData saved;  // read back from the file
    EXPECT_EQ(saved.GetStagePlayData(1), expected);
    EXPECT_EQ(saved.GetCoin(), 11);
    EXPECT_EQ(saved.GetCurrentMasterStageId(), 2);

    ASSERT_TRUE(StepUntil([&] { return t.world.GetScene("Stage02") != nullptr; }, 2.0f));
    // Moving on creates a new StageData, whereas a retry keeps the one it had.
    EXPECT_NE(Scene()->GetStageData(), data);
    EXPECT_EQ(Scene()->GetStageData()->masterStageId, 2);
    EXPECT_EQ(t.world.GetScene("Stage01"), nullptr);
}

TEST_F(StageClear, ClearingTheLastStageMakesStageOneCurrentAndGoesToTheTitle) {
    WriteProgress(8, {"how_to_play_1", "how_to_play_2"});
    Boot();
    ASSERT_NE(PlayToGoal(8), nullptr);
    ASSERT_TRUE(TapNextOnResult());
    // The limit of 12 s is longer than the 8.5 s that a ride ending takes, with room for the
    // change of scene.
    ASSERT_TRUE(StepUntil([&] { return SceneName() == "TitleScene"; }, 12.0f));
    EXPECT_EQ(Progress().GetStagePlayData(8).state, StagePlayData::CLEAR);
    EXPECT_EQ(Progress().GetCurrentMasterStageId(), 1);
    EXPECT_EQ(game::GamePlayerData().GetCurrentMasterStageId(), 1);
}

TEST_F(StageClear, TheRideEndingBoardsTheTrainAndMovesOnEightAndAHalfSecondsAfterTheNextButton) {
    WriteProgress(4, {"how_to_play_1", "how_to_play_2"});
    Boot();
    ASSERT_NE(PlayToGoal(4), nullptr);
    ASSERT_NE(game::TimelineManager::Instance(), nullptr);
    EXPECT_TRUE(game::TimelineManager::Instance()->IsPlaying("Arrive"));  // forced at the goal, 4 s in
    // A start time of 4 s tells this forced start from the one the clock triggers, which begins at
    // 0.
    EXPECT_EQ(test::Director("Arrive")->StartTime(), 4.0);
    ASSERT_TRUE(TapNextOnResult());
    EXPECT_FALSE(Shown("StageResultView"));
    EXPECT_EQ(game::CameraManager::Instance()->GetCurrentVirtualCameraSet()->GetGameObject().name, "StartTrainCameraSet");
    t.StepSeconds(3.4f);  // two frames went with the tap: 3.47 s
    EXPECT_FALSE(game::TimelineManager::Instance()->IsPlaying("Success"));
    // Frames last 1/30 s. After 104 frames (3.47 s) Success has not begun and after 106 (3.53 s)
    // it has, which places its start at 3.5 s.
    t.Step(2);
    EXPECT_TRUE(game::TimelineManager::Instance()->IsPlaying("Success"));
    EXPECT_EQ(game::EffectManager::Instance()->Cache()->GetActiveCacheByIdentifier("FX_Confetti_01"), nullptr);
    t.StepSeconds(4.9f);  // 8.43 s
    EXPECT_NE(Progress().GetStagePlayData(4).state, StagePlayData::CLEAR);
    // Three more frames make 256 since the tap, or 8.53 s. The clear was still missing at 253
    // frames (8.43 s), so it is recorded around 8.5 s.
    t.StepSeconds(0.1f);
    EXPECT_EQ(Progress().GetStagePlayData(4).state, StagePlayData::CLEAR);
    EXPECT_EQ(Progress().GetCurrentMasterStageId(), 5);
}

TEST_F(StageClear, TheLastItemCompletesAnItemStageAndStageThreeAsksForAReview) {
    WriteProgress(3, {"how_to_play_1", "how_to_play_2"});
    auto data = PlayStage(3);
    ASSERT_NE(data, nullptr);
    auto* items = game::ItemCompleteManager::Instance();
    ASSERT_NE(items, nullptr);
    // The play must have set this callback before it is called; calling it here stands for
    // collecting the last item.
    ASSERT_TRUE(items->OnComplete);
    items->OnComplete();
    EXPECT_EQ(Toasts(), (std::vector<Toast>{{"COMPELETED!!", YELLOW}}));
    ASSERT_TRUE(StepUntil([&] { return Shown("StageResultView"); }, 4.0f));
    EXPECT_EQ(reviewRequests, 1);
}

TEST_F(StageClear, TheConfettiAndTheRideEndingGoOnWithoutTheirServices) {
    WriteProgress(4, {"how_to_play_1", "how_to_play_2"});
    auto data = PlayStage(4);
    ASSERT_NE(data, nullptr);
    // Removed only once the play is running, so that entry still has the service and just the goal
    // and the confetti have to do without it.
    t.world.Destroy(game::EffectManager::Instance());
    t.Step();
    game::GameRuleManager::Instance()->OnGoal();
    ASSERT_TRUE(StepUntil([&] { return Shown("StageResultView"); }, 4.0f));
    t.StepSeconds(1.0f);
    // From here on Player() returns null, so the rest of the test looks only at the progress and
    // the log.
    t.world.Destroy(game::StageManager::Instance());
    ASSERT_TRUE(TapNextOnResult());
    ASSERT_TRUE(StepUntil([&] { return Progress().GetStagePlayData(4).state == StagePlayData::CLEAR; }, 9.0f));
    EXPECT_EQ(t.log.Count(engine::LogLevel::Error), 0);
}

}  // namespace
