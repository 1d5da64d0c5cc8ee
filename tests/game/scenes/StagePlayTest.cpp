// A stage play from entry to failure and retry, through the real boot scene, stage scenes and
// screens: the entry's order and reset, the intro's start, the clock, the one button, hearts,
// the time-out, the failure screen, retry, the tutorials before stages 2 and 3, and the rows
// or scenes a play cannot use (missing, or with floors no navigation mesh can be built from).
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <memory>
#include <ostream>

#include "engine/core/Json.h"
#include "game/core/data/GameDataManager.h"
#include "game/core/master/MasterManager.h"
#include "game/scenes/GameSceneManager.h"
#include "game/stage/TimelineManager.h"
#include "game/ui/controls/GamePadView.h"
#include "game/ui/screens/GameView.h"
#include "game/ui/screens/StageFailedView.h"
#include "game/ui/screens/StageListItem.h"
#include "game/ui/screens/StageListView.h"
#include "game/ui/screens/StageStartView.h"
#include "game/ui/screens/TitleView.h"
#include "game/ui/screens/TutorialView.h"
#include "tests/engine/ui/UITestSupport.h"
#include "tests/game/scenes/StagePlayFixture.h"

using game::StageData;
using game::StagePlayData;
using sdk::ProgressionStatus;
using test::Toast;

namespace {

// Follows stage plays from entry through the intro, the clock, damage and time-out to the failure
// screen, a retry or the title, and then tries stages that cannot be played. Tests get a ready
// scene from the fixture, set the play's StageData to just before the moment of interest, step a
// few frames and look at screens, timelines, analytics and progress. Time moves only when the
// world is stepped, at 1/30 s a frame, so limits can be checked to the frame. Two plain tests
// check the blank-name rule without a world, and a parameterised one damages a copied stage scene.
const glm::vec4 BLUE{0, 0, 1, 1};

class StagePlayLoop : public test::StagePlay {
protected:
    // Taps the named object inside a screen (names repeat between screens), then waits out the
    // buttons' lock-out.
    void TapIn(const std::string& viewName, const std::string& objectName) {
        // The search starts at the view's own object, so a button of the same name in another open
        // screen cannot be hit. The view must exist at the time of the call.
        game::UIView* view = View<game::UIView>(viewName);
        ASSERT_NE(view, nullptr) << viewName;
        engine::GameObject* target = uitest::FindNamed(view->GetGameObject(), objectName);
        ASSERT_NE(target, nullptr) << objectName;
        engine::Canvas::UpdateAllLayouts();
        engine::Rect r = static_cast<engine::RectTransform&>(target->GetTransform()).WorldRect();
        t.Tap({r.x + r.width * 0.5f, r.y + r.height * 0.5f});
        t.StepSeconds(0.6f);
    }
    // Needs the GameView of a play to exist, because the view is used without a null check.
    std::string Timer() { return Text(View<game::GameView>("GameView")->timerValue); }
    // Plays stage 1 with its scene named sceneName, which the play cannot use: the play gets as
    // far as the game scene, then back to the title.
    void PlayUnusableStage(const std::string& sceneName) {
        // Loads a table whose only row is stage 1. The scene name goes into the JSON unescaped, so
        // it must hold no quotes or backslashes. Call this after Boot(), as the scene change needs
        // the manager.
        game::Master::MasterStageCollection::LoadFromJson(
            game::Master::MasterManager::Instance().Stage(),
            R"({"masterArray": [{"id": 1, "next": -1, "time": 90, "stageName": "Lost", "stageSceneName": ")" + sceneName + "\"}]}");
        auto data = std::make_shared<StageData>();
        data->masterStageId = 1;
        auto scene = std::make_unique<game::GameScene>();
        scene->SetStageScene(data);
        // Enter() cannot be used here: it waits for a ready scene, which this play never becomes.
        game::GameSceneManager::Instance()->ChangeScene(std::move(scene), false);
        // The title is still current when the change is asked for. Without first seeing the game
        // scene, the wait for the title below would succeed at once and prove nothing.
        ASSERT_TRUE(StepUntil([&] { return SceneName() == "GameScene"; }, 1.0f));
        ASSERT_TRUE(StepUntil([&] { return SceneName() == "TitleScene"; }, 3.0f));
        t.StepSeconds(1.0f);
        EXPECT_TRUE(View<game::TitleView>("TitleView")->IsShow());
    }
    // Only for use while a stage with a TimelineManager is loaded, since the instance is used
    // without a null check.
    static bool Started(const std::string& key) { return game::TimelineManager::Instance()->IsPlaying(key); }
};

TEST_F(StagePlayLoop, EntryAddsThePlaysScreensInOrderAndResetsThePlayState) {
    Boot();
    auto data = std::make_shared<StageData>();
    data->masterStageId = 1;
    // Hearts, time, coins and turns start at values that a fresh play would not have, so the
    // checks below show that the entry really overwrites them.
    data->heartNum = 1;
    data->time = 2.0f;
    data->coins = 5;
    data->turnCount = 4;
    game::GameScene* scene = Enter(data);
    ASSERT_NE(scene, nullptr);

    // The vectors are compared element by element, so a view that is missing, added or in another
    // place fails the test.
    EXPECT_EQ(game::UIViewManager::Instance().ViewNames(),
              (std::vector<std::string>{"FadeView", "GuardInputView", "GamePadView", "GameView", "StageResultView",
                                        "ToastView", "StageFailedView", "StageStartView"}));
    EXPECT_EQ(scene->GetStageData(), data);
    EXPECT_EQ(data->masterStage, game::Master::MasterManager::Instance().Stage().Get(1));
    EXPECT_EQ(data->heartNum, 3);
    EXPECT_EQ(data->time, 90.0f);
    EXPECT_EQ(data->coins, 0);
    EXPECT_EQ(data->turnCount, 0);
    EXPECT_FALSE(data->advanceFlag);  // the intro starts the clock

    auto* gameView = View<game::GameView>("GameView");
    EXPECT_EQ(Text(gameView->coinWidget->coinValue), "0");
    EXPECT_EQ(gameView->heartGauge->currentHeartNum, 3);
    EXPECT_TRUE(Shown("GameView"));
    EXPECT_TRUE(Shown("StageStartView"));
    for (const char* hidden : {"GamePadView", "StageResultView", "StageFailedView"}) EXPECT_FALSE(Shown(hidden)) << hidden;
    ASSERT_NE(Player(), nullptr);
    EXPECT_TRUE(Player()->IsStopMove());

    // The entry alone marks the stage as played; the clock has not started yet.
    EXPECT_EQ(game::GameDataManager::Instance().PlayerData().GetStagePlayData(1).state, StagePlayData::PLAYED);
    // The size is checked as well as the content, so a second Start or any other event during the
    // entry would be noticed.
    ASSERT_EQ(analytics->events.size(), 1u);
    EXPECT_EQ(analytics->events[0].status, ProgressionStatus::Start);
    EXPECT_EQ(analytics->events[0].name, "First Steps");
    EXPECT_EQ(t.log.Count(engine::LogLevel::Error), 0);
}

TEST_F(StagePlayLoop, ThePlayButtonAndTheStageListRowsStartTheirStage) {
    WriteProgress(4, {"how_to_play_1", "how_to_play_2"});
    Boot();
    TapIn("TitleView", "PlayButton");
    ASSERT_TRUE(StepUntil([&] { return Scene() && Scene()->IsReady(); }, 3.0f));
    EXPECT_EQ(Scene()->GetStageData()->masterStageId, 4);  // the current stage

    TapIn("GameView", "BackButton");
    // Both conditions are needed: the scene can already be the title while its view is not yet
    // shown.
    ASSERT_TRUE(StepUntil([&] { return SceneName() == "TitleScene" && Shown("TitleView"); }, 3.0f));
    t.StepSeconds(0.5f);
    TapIn("TitleView", "StageListButton");
    auto* list = View<game::StageListView>("StageListView");
    ASSERT_TRUE(list && list->IsShow());
    for (const auto& row : list->Items()) {
        // Rows are found by stage id and not by position, so the order of the list does not
        // matter.
        if (row->MasterStageId() != 2) continue;
        engine::Canvas::UpdateAllLayouts();
        engine::Rect r = static_cast<engine::RectTransform&>(row->stageButton->GetTransform()).WorldRect();
        t.Tap({r.x + r.width * 0.5f, r.y + r.height * 0.5f});
    }
    // Scene() is null while the title is current, so this cannot be satisfied by the play of stage
    // 4 that was left before.
    ASSERT_TRUE(StepUntil([&] { return Scene() && Scene()->IsReady(); }, 3.0f));
    EXPECT_EQ(Scene()->GetStageData()->masterStageId, 2);
    EXPECT_EQ(Scene()->GetStageData()->masterStage, game::Master::MasterManager::Instance().Stage().Get(2));
}

TEST_F(StagePlayLoop, AClearedStageStaysClearedWhenPlayedAgain) {
    WriteProgress(2, {"how_to_play_1"});
    Boot();
    // Entry turns a stage's state into PLAYED, but must not lower one that is already CLEAR.
    ASSERT_NE(Enter(1), nullptr);
    EXPECT_EQ(game::GameDataManager::Instance().PlayerData().GetStagePlayData(1).state, StagePlayData::CLEAR);
}

TEST_F(StagePlayLoop, TheIntroStartsTheClockShowsThePadAndLetsThePlayerGo) {
    Boot();
    ASSERT_NE(Enter(1), nullptr);
    int frames = 0;
    // The predicate also counts its own calls. StepUntil() calls it once before the first step, so
    // the frames stepped are one fewer than the calls.
    ASSERT_TRUE(StepUntil([&] { return ++frames, Scene()->GetStageData()->advanceFlag; }, 5.0f));
    // The intro's 0.3 s opening and 2 s wait, counted from the end of the entry.
    EXPECT_NEAR((frames - 1) / 30.0f, 2.3f, 2.5f / 30.0f);
    EXPECT_TRUE(Shown("GamePadView"));
    EXPECT_TRUE(View<game::GamePadView>("GamePadView")->buttonImage->ActiveSelf());
    EXPECT_FALSE(Player()->IsStopMove());
    const glm::vec3 start = Player()->GetTransform().Position();
    t.StepSeconds(1.0f);
    EXPECT_GT(glm::distance(Player()->GetTransform().Position(), start), 1.5f);
}

TEST_F(StagePlayLoop, TheClockCountsFrameTimeAndShowsWholeSecondsTruncated) {
    Boot();
    ASSERT_NE(Enter(1), nullptr);
    auto data = Scene()->GetStageData();
    // One second lies well inside the 2.3 s of the intro, so the clock must not have moved yet.
    t.StepSeconds(1.0f);
    EXPECT_EQ(data->time, 90.0f);  // still held by the intro
    EXPECT_EQ(Timer(), "90");
    UntilPlayStarts();
    data->time = 2.0f;
    t.Step();
    EXPECT_NEAR(data->time, 2.0f - 1.0f / 30.0f, 1e-5f);
    // One frame takes 2.0 to about 1.967, which is shown as 1. Rounding to the nearest second
    // would still show 2.
    EXPECT_EQ(Timer(), "1");
    data->time = 1.0f;
    t.Step(3);
    EXPECT_NEAR(data->time, 0.9f, 1e-5f);
    EXPECT_EQ(Timer(), "0");  // 0.9 s left shows 0
}

TEST_F(StagePlayLoop, TheOneButtonTurnsThePlayerThroughTheInputSystem) {
    auto data = PlayStage(1);
    ASSERT_NE(data, nullptr);
    t.StepSeconds(0.5f);
    // The direction is copied before the tap, because the tap changes it.
    const glm::vec3 before = Player()->GetMoveDir();
    EXPECT_NEAR(before.z, 1.0f, 1e-3f);  // north
    TapIn("GamePadView", "TurnButton");
    const glm::vec3 after = Player()->GetMoveDir();
    EXPECT_NEAR(after.x, 1.0f, 1e-3f);  // a right turn: east
    EXPECT_EQ(Scene()->GetStageData()->turnCount, 1);
}

TEST_F(StagePlayLoop, AFallCostsAHeartAndTheLastHeartFailsThePlay) {
    auto data = PlayStage(1);
    ASSERT_NE(data, nullptr);
    t.StepSeconds(1.0f);
    // The first heart is lost through a real collision. The other two go by calling OnDamage()
    // directly, which spares the wait for the player to recover and walk on.
    DropObstacleAhead();  // it walks into a crate
    ASSERT_TRUE(StepUntil([&] { return data->heartNum == 2; }, 3.0f));
    EXPECT_EQ(View<game::GameView>("GameView")->heartGauge->currentHeartNum, 2);
    EXPECT_TRUE(Scene()->IsReady());

    Player()->OnDamage();
    EXPECT_EQ(data->heartNum, 1);
    EXPECT_TRUE(Scene()->IsReady());
    // Set just before the last heart goes, so that the Fail event can be recognised by its score
    // of 2.
    data->turnCount = 2;
    Player()->OnDamage();
    EXPECT_EQ(View<game::GameView>("GameView")->heartGauge->currentHeartNum, 0);
    EXPECT_FALSE(Scene()->IsReady());
    EXPECT_FALSE(data->advanceFlag);
    EXPECT_FALSE(Player()->IsAlive());
    EXPECT_TRUE(Player()->IsStopMove());
    EXPECT_FALSE(Player()->IsActivateTurn());
    EXPECT_FALSE(Player()->_collider->IsEnabled());
    EXPECT_TRUE(Player()->Agent()->IsEnabled());
    EXPECT_EQ(Toasts(), (std::vector<Toast>{{"NO HEARTS ...", BLUE}}));
    ASSERT_EQ(analytics->Count(ProgressionStatus::Fail), 1);
    EXPECT_EQ(analytics->events.back().score, 2);

    // Hidden after 2.9 s and shown after 3.1 s: the two checks enclose a delay of three seconds.
    t.StepSeconds(2.9f);
    EXPECT_FALSE(Shown("StageFailedView"));
    t.StepSeconds(0.2f);
    EXPECT_TRUE(Shown("StageFailedView"));
}

TEST_F(StagePlayLoop, TimeOutShowsItsToastAndTheFailureScreenThreeSecondsLater) {
    auto data = PlayStage(1);
    ASSERT_NE(data, nullptr);
    // The first frame leaves about 0.017 s and the second takes the clock to about -0.017, so two
    // steps are needed to time out.
    data->time = 0.05f;
    t.Step(2);
    EXPECT_LE(data->time, 0.0f);
    EXPECT_FALSE(Scene()->IsReady());
    // The time left is now slightly below zero, and the display must still read 0.
    EXPECT_EQ(Timer(), "0");
    EXPECT_TRUE(Player()->IsStopMove());
    EXPECT_FALSE(Player()->IsActivateTurn());
    EXPECT_EQ(Toasts(), (std::vector<Toast>{{"TIME OVER ...", BLUE}}));
    // Remembered to show that the clock stands still after the failure instead of running further
    // below zero.
    const float stopped = data->time;
    t.StepSeconds(2.8f);
    EXPECT_EQ(data->time, stopped);
    EXPECT_FALSE(Shown("StageFailedView"));
    t.StepSeconds(0.3f);
    EXPECT_TRUE(Shown("StageFailedView"));
    EXPECT_EQ(analytics->Count(ProgressionStatus::Fail), 1);
}

TEST_F(StagePlayLoop, TheTrainArrivesOnceWhenFiftySecondsAreLeft) {
    WriteProgress(4, {"how_to_play_1", "how_to_play_2"});
    auto data = PlayStage(4);
    ASSERT_NE(data, nullptr);
    ASSERT_NE(game::TimelineManager::Instance(), nullptr);
    // One frame later 50.017 s are left, still above the limit; the next frame gives 49.983 and
    // starts the train.
    data->time = 50.05f;
    t.Step();
    EXPECT_FALSE(Started("Arrive"));  // 50.02 s left
    t.Step();
    EXPECT_TRUE(Started("Arrive"));
    const engine::PlayableDirector* arrive = test::Director("Arrive");
    EXPECT_EQ(arrive->StartTime(), 0.0);
    t.StepSeconds(1.0f);
    // If the timeline were started again in every frame below 50 s, its time would stay near zero
    // instead of passing 0.9 s.
    EXPECT_GT(arrive->Time(), 0.9);  // played on, never started again
    EXPECT_FALSE(Started("Failed"));
}

TEST_F(StagePlayLoop, AStageOfFiftySecondsOrLessStartsItsTrainBeforeTheClockRuns) {
    WriteProgress(8, {"how_to_play_1", "how_to_play_2"});
    Boot();
    ASSERT_NE(Enter(8), nullptr);
    // A single frame after the entry is enough, though the clock is still held: the train depends
    // on the time left, not on the clock running.
    t.Step();
    EXPECT_FALSE(Scene()->GetStageData()->advanceFlag);
    EXPECT_TRUE(Started("Arrive"));
}

TEST_F(StagePlayLoop, OnARideStageATimeOutPlaysFailedAndTheArrivalButLostHeartsPlayNeither) {
    WriteProgress(4, {"how_to_play_1", "how_to_play_2"});
    auto data = PlayStage(4);
    ASSERT_NE(data, nullptr);
    // Takes all three hearts with plenty of time left, so the failure comes from the hearts alone.
    for (int i = 0; i < 3; ++i) Player()->OnDamage();
    t.Step();
    EXPECT_FALSE(Started("Failed"));
    EXPECT_FALSE(Started("Arrive"));

    ASSERT_NE(Enter(4), nullptr);  // a new play of the stage, its scene loaded afresh
    UntilPlayStarts();
    // Less than one frame remains, so the next step times out. It also takes the clock from above
    // 50 s to below zero at once, and the arrival must start all the same.
    Scene()->GetStageData()->time = 0.01f;
    t.Step();
    EXPECT_TRUE(Started("Failed"));
    EXPECT_TRUE(Started("Arrive"));
}

TEST_F(StagePlayLoop, RetryPlaysTheStageAgainWithTheSameStageData) {
    auto data = PlayStage(1);
    ASSERT_NE(data, nullptr);
    // Kept for comparison only, so that the wait after the tap cannot mistake the failed play for
    // the new one.
    game::GameScene* first = Scene();
    data->time = 0.01f;
    // Coins and turns are made non-zero so that their return to 0 shows a reset and not just an
    // untouched value.
    data->coins = 2;
    data->turnCount = 3;
    t.StepSeconds(3.2f);
    ASSERT_TRUE(Shown("StageFailedView"));
    TapIn("StageFailedView", "RetryButton");
    ASSERT_TRUE(StepUntil([&] { return Scene() && Scene() != first && Scene()->IsReady(); }, 3.0f));
    // Compares the pointers: the retry hands over the same StageData object and resets it in
    // place.
    EXPECT_EQ(Scene()->GetStageData(), data);
    EXPECT_EQ(data->masterStageId, 1);
    EXPECT_EQ(data->heartNum, 3);
    EXPECT_EQ(data->time, 90.0f);
    EXPECT_EQ(data->coins, 0);
    EXPECT_EQ(data->turnCount, 0);
    EXPECT_EQ(Text(View<game::GameView>("GameView")->coinWidget->coinValue), "0");
    EXPECT_EQ(game::GameDataManager::Instance().PlayerData().GetStagePlayData(1).state, StagePlayData::PLAYED);
    EXPECT_EQ(analytics->Count(ProgressionStatus::Start), 2);
    UntilPlayStarts();
}

TEST_F(StagePlayLoop, APlayFailsOnceWhenTheTimeAndTheLastHeartRunOutTogether) {
    auto data = PlayStage(1);
    ASSERT_NE(data, nullptr);
    // With one heart left, the fall below would fail the play by itself if the time-out had not
    // already done so.
    data->heartNum = 1;
    data->time = 0.01f;
    t.Step();  // time out
    Player()->OnDamage();  // and a fall that lands afterwards
    // Long enough for the failure screen, due after three seconds, to have opened and for the
    // toast to have gone.
    t.StepSeconds(3.5f);
    EXPECT_EQ(analytics->Count(ProgressionStatus::Fail), 1);
    EXPECT_EQ(Toasts(), std::vector<Toast>{});  // the one toast has gone by now
    EXPECT_TRUE(Shown("StageFailedView"));
    EXPECT_EQ(t.log.Count(engine::LogLevel::Error), 0);
}

TEST_F(StagePlayLoop, LeavingRightAfterAFailureNeverShowsTheFailureScreen) {
    auto data = PlayStage(1);
    ASSERT_NE(data, nullptr);
    Scene()->GetStageData()->time = 0.01f;
    t.Step(2);
    TapIn("GameView", "BackButton");
    ASSERT_TRUE(StepUntil([&] { return SceneName() == "TitleScene"; }, 2.0f));
    // Together with the wait inside TapIn() this goes past the three seconds after which the
    // failure screen would have opened, so a delayed action that outlived the play would show up
    // here.
    t.StepSeconds(3.0f);
    EXPECT_EQ(View<game::StageFailedView>("StageFailedView"), nullptr);
    EXPECT_TRUE(View<game::TitleView>("TitleView")->IsShow());
    EXPECT_EQ(t.world.GetScene("Stage01"), nullptr);
}

TEST_F(StagePlayLoop, TheTutorialsComeBeforeStagesTwoAndThreeUntilEachHasBeenClosedOnce) {
    WriteProgress(3, {});
    Boot();
    for (const auto& [stage, group] : {std::pair{2, "how_to_play_1"}, std::pair{3, "how_to_play_2"}}) {
        ASSERT_NE(Enter(stage), nullptr) << stage;
        // Stage 2 opens with the step-off from the train; the tutorial follows it.
        ASSERT_TRUE(StepUntil([&] { return Shown("TutorialView"); }, 6.0f)) << stage;
        auto* tutorial = View<game::TutorialView>("TutorialView");
        EXPECT_FALSE(Shown("StageStartView"));
        // Three seconds are more than the intro's 2.3, so the clock would be running by now if the
        // intro had started behind the tutorial.
        t.StepSeconds(3.0f);
        EXPECT_FALSE(Scene()->GetStageData()->advanceFlag);  // the play waits for the tutorial
        // Counting starts at 1 because the first page is already open: three pages, for example,
        // take two taps on Next before Close.
        for (int page = 1; page < tutorial->PageCount(); ++page) TapIn("TutorialView", "NextButton");
        TapIn("TutorialView", "CloseButton");
        EXPECT_FALSE(tutorial->IsShow());
        EXPECT_TRUE(Shown("StageStartView"));
        EXPECT_TRUE(game::GameSettingsData().IsFinishTutorial(group)) << group;  // read back from the file
        UntilPlayStarts(3.0f);
    }

    // A retry of stage 3 and a new play of stage 2 go straight to the intro.
    Scene()->GetStageData()->time = 0.01f;
    // The 0.01 s left run out in the first frame, and the remaining time is enough for the failure
    // screen to open.
    t.StepSeconds(3.2f);
    TapIn("StageFailedView", "RetryButton");
    // No comparison with the old scene is needed here, since the failed play is no longer ready
    // and only the new one can satisfy the wait.
    ASSERT_TRUE(StepUntil([&] { return Scene() && Scene()->IsReady(); }, 3.0f));
    EXPECT_EQ(View<game::TutorialView>("TutorialView"), nullptr);
    EXPECT_TRUE(Shown("StageStartView"));
    ASSERT_NE(Enter(2), nullptr);
    // Stage 2 plays its step-off from the train before the intro, hence the longer limit.
    UntilPlayStarts(8.0f);
    EXPECT_EQ(View<game::TutorialView>("TutorialView"), nullptr);
}

TEST_F(StagePlayLoop, ATutorialGroupWithoutPagesDoesNotHoldUpThePlay) {
    WriteProgress(3, {"how_to_play_1"});
    Boot();
    // The table is emptied after the boot. The group how_to_play_2 is still unfinished, so stage 3
    // wants a tutorial and finds no pages for it.
    game::Master::MasterTutorialCollection::LoadFromJson(game::Master::MasterManager::Instance().Tutorial(),
                                                          R"({"masterArray": []})");
    ASSERT_NE(Enter(3), nullptr);
    EXPECT_TRUE(Shown("StageStartView"));
    UntilPlayStarts(3.0f);
}

TEST_F(StagePlayLoop, AStageWithoutARowOrWithoutASceneNamePlaysStageOne) {
    Boot();
    auto& stages = game::Master::MasterManager::Instance().Stage();
    game::Master::MasterStageCollection::LoadFromJson(stages, R"({"masterArray": [
        {"id": 1, "next": 2, "time": 90, "stageName": "First Steps", "stageSceneName": "Stage01"},
        {"id": 2, "next": 3, "time": 60, "stageName": "Nowhere", "stageSceneName": "  "},
        {"id": 3, "next": 4, "time": 60, "stageName": "Nameless", "stageSceneName": ""},
        {"id": 4, "next": 5, "time": 60, "stageName": "Wide", "stageSceneName": "\u3000\u00a0"}]})");
    for (int id : {2, 3, 4, 9}) {
        // The log is cleared for every id, so that a message from an earlier round cannot satisfy
        // the checks of this one.
        t.log.Clear();
        ASSERT_NE(Enter(id), nullptr) << id;
        EXPECT_EQ(Scene()->GetStageData()->masterStageId, 1) << id;
        EXPECT_EQ(Scene()->GetStageData()->masterStage->stageName, "First Steps") << id;
        // The two causes are reported differently: a blank scene name as an error, a missing row
        // as a warning that names the id. Each check also requires the other message to be absent.
        EXPECT_EQ(t.log.Contains(engine::LogLevel::Error, "Empty"), id != 9) << id;
        EXPECT_EQ(t.log.Contains(engine::LogLevel::Warning, "9 not found"), id == 9) << id;
        ASSERT_NE(t.world.GetScene("Stage01"), nullptr) << id;
        t.StepSeconds(0.5f);
    }
}

namespace {

// The UTF-8 form of a code point.
std::string Utf8(char32_t c) {
    // Code points below 0x80 are a single byte equal to themselves, which includes a NUL byte for
    // code point 0.
    if (c < 0x80) return std::string(1, static_cast<char>(c));
    static constexpr unsigned LEAD[] = {0, 0xC0, 0xE0, 0xF0};
    // The number of continuation bytes, each holding 6 bits. U+3000 needs two: the lead byte is
    // 0xE0 | 3 = 0xE3, and the remaining bits are zero, giving E3 80 80. Surrogates are not
    // refused here, so callers must skip them.
    const int extra = c < 0x800 ? 1 : c < 0x10000 ? 2 : 3;
    std::string out(1, static_cast<char>(LEAD[extra] | (c >> (6 * extra))));
    for (int k = extra - 1; k >= 0; --k) out += static_cast<char>(0x80 | ((c >> (6 * k)) & 0x3F));
    return out;
}

}  // namespace

TEST(StageSceneName, EveryUnicodeWhiteSpaceCharacterAndNoOtherIsBlank) {
    // Inclusive ranges, written out here so that the expectation does not depend on the function
    // under test.
    const struct { char32_t first, last; } spaces[] = {{0x09, 0x0D},     {0x20, 0x20},     {0x85, 0x85},     {0xA0, 0xA0},
                                                       {0x1680, 0x1680}, {0x2000, 0x200A}, {0x2028, 0x2029}, {0x202F, 0x202F},
                                                       {0x205F, 0x205F}, {0x3000, 0x3000}};
    for (char32_t c = 0; c <= 0x10FFFF; ++c) {
        if (c >= 0xD800 && c <= 0xDFFF) continue;  // surrogates have no UTF-8 form
        bool space = false;
        for (const auto& range : spaces) space = space || (c >= range.first && c <= range.last);
        const std::string name = Utf8(c);
        EXPECT_EQ(game::IsBlankSceneName(name), space) << std::hex << static_cast<uint32_t>(c);
        // The character is tried again on both sides of a space. A check that stopped at the first
        // blank, or treated a name as blank because it contains one, would fail here.
        EXPECT_EQ(game::IsBlankSceneName(name + " " + name), space) << std::hex << static_cast<uint32_t>(c);
    }
}

TEST(StageSceneName, IsBlankWhenEmptyOrOnlyWhiteSpaceAndNeverWhenNotUtf8) {
    // Names that are not valid UTF-8 count as not blank even where they contain a space or decode
    // loosely to one.
    const struct { const char* name; bool blank; } cases[] = {
        {"", true},
        {" \t\n\v\f\r\u3000\u00a0", true},
        {" Stage01 ", false},
        {"\xc0\xa0", false},                // an overlong space
        {"\xe0\x80\xa0", false},            // the same in three bytes
        {"\xe3\x80", false},                // U+3000 cut short
        {"\x80 ", false},                   // a stray continuation byte
        {"\xe3\x20\x80", false},            // a space where a continuation byte belongs
        {"\xed\xa0\x80", false},            // a surrogate
        {"\xf4\x90\x80\x80", false},        // past U+10FFFF
        {"\xf8\x80\x80\x80\x80", false},    // a five-byte form
        {"\xe3\x80\x80\xc2", false},        // U+3000, then a sequence without its end
    };
    // PrintToString() escapes bytes that cannot be printed, so a failing case can be told from the
    // others in the output.
    for (const auto& c : cases) EXPECT_EQ(game::IsBlankSceneName(c.name), c.blank) << ::testing::PrintToString(std::string(c.name));
}

TEST_F(StagePlayLoop, AStageSceneThatCannotBeLoadedGoesBackToTheTitle) {
    Boot();
    PlayUnusableStage("NoSuchStage");
    // Coming back to the title is not enough: the manager must accept another change of scene, and
    // the fade must no longer cover the screen.
    EXPECT_TRUE(game::GameSceneManager::Instance()->IsReady());
    EXPECT_FALSE(game::GameSceneManager::Instance()->GetFadeView()->GetGameObject().ActiveSelf());
    EXPECT_TRUE(t.log.Contains(engine::LogLevel::Error, "NoSuchStage"));
    EXPECT_EQ(View<game::GameView>("GameView"), nullptr);
}

}  // namespace

namespace {

// A stage scene whose first floor is made absurd, as a hostile or broken file might have it.
struct AbsurdFloor {
    // Printed as the name of the case and also compared in the test, where one case needs an extra
    // change to the scene. Renaming that case means changing both places.
    const char* name;
    const char* pointer;  // into the floor node
    engine::Json value;
    const char* reason;   // what the navigation build says
};
// Prints only the name, which keeps the JSON value out of the test output.
void PrintTo(const AbsurdFloor& floor, std::ostream* os) { *os << floor.name; }

// WithParamInterface adds the parameter without a second Test base, which the fixture already has
// through StagePlayLoop.
class AbsurdFloorStage : public StagePlayLoop, public ::testing::WithParamInterface<AbsurdFloor> {};

// Searches depth first and looks at a node before its children, so the outermost match on the
// first branch wins. The result points into the given tree: writing through it changes the scene,
// and it holds only while the arrays around it are not resized.
engine::Json* FindNode(engine::Json& node, const std::string& name) {
    // A node without a name reads as an empty string and is passed over instead of raising an
    // error.
    if (node.value("name", "") == name) return &node;
    if (node.contains("children"))
        for (engine::Json& child : node["children"])
            if (engine::Json* found = FindNode(child, name)) return found;
    return nullptr;
}

}  // namespace

TEST_P(AbsurdFloorStage, IsAStageThatCannotBeLoadedAndGoesBackToTheTitle) {
    test::AssetCopy assets;
    std::ifstream in(std::string(RAILWALK_DEFAULT_ASSET_DIR) + "/Scenes/Stage01.json");
    engine::Json scene = engine::Json::parse(in);
    engine::Json* floor = nullptr;
    for (engine::Json& root : scene["roots"])
        if (!floor) floor = FindNode(root, "Floor1");
    // Without this check, a renamed floor in the stage file would lead to a null dereference
    // below.
    ASSERT_NE(floor, nullptr);
    (*floor)[engine::Json::json_pointer(GetParam().pointer)] = GetParam().value;
    // A factor of 1e30 still fits into a float, whose limit is about 3.4e38. Two such factors
    // multiplied give 1e60, which does not, so the Walkable node is scaled as well as the floor.
    if (std::string(GetParam().name) == "a scale that overflows") {
        for (engine::Json& root : scene["roots"])
            if (engine::Json* walkable = FindNode(root, "Walkable")) (*walkable)["transform"]["scale"] = {1e30, 1, 1e30};
    }
    // The altered scene is written under its own name, so Stage01 stays as it was, and before the
    // boot, so it is there when the play asks for it.
    assets.Write("Scenes/Absurd", scene.dump());
    Boot();
    PlayUnusableStage("Absurd");
    EXPECT_EQ(t.world.GetScene("Absurd"), nullptr);  // unloaded again
    // The first message gives the particular reason from the navigation build, the second the
    // stage that was refused because of it.
    EXPECT_TRUE(t.log.Contains(engine::LogLevel::Error, GetParam().reason));
    EXPECT_TRUE(t.log.Contains(engine::LogLevel::Error, "the stage scene Absurd cannot be loaded: its floors give no navigation mesh"));
}

// The first three cases go past the limit on coordinates through size, position and scale in turn.
// The 5 km platform stays far below 100000 m and is stopped by the limit on the mesh's size
// instead, so both checks are reached.
INSTANTIATE_TEST_SUITE_P(Floors, AbsurdFloorStage,
                         ::testing::Values(AbsurdFloor{"a huge size", "/components/0/size", {1e10, 0, 32}, "outside 100000 m"},
                                           AbsurdFloor{"a huge position", "/transform/position", {1e10, 0, 16}, "outside 100000 m"},
                                           AbsurdFloor{"a huge scale", "/transform/scale", {1e10, 1, 1e10}, "outside 100000 m"},
                                           AbsurdFloor{"a scale that overflows", "/transform/scale", {1e30, 1, 1e30}, "not finite"},
                                           AbsurdFloor{"a platform 5 km long", "/components/0/size", {0.4, 0, 5000}, "a mesh is at most 4096 by 4096"}));
