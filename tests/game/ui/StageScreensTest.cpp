// The stage-road screens from their real assets: tutorial paging and closing, the intro's
// timing, the in-game display, the result's count-up and the failure's retry, and a stage
// without a row in the stage table.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "game/GameComponents.h"
#include "game/core/data/GameDataManager.h"
#include "game/core/master/MasterManager.h"
#include "game/scenes/GameSceneManager.h"
#include "game/ui/framework/UIViewManager.h"
#include "game/ui/screens/GameView.h"
#include "game/ui/screens/StageFailedView.h"
#include "game/ui/screens/StageResultView.h"
#include "game/ui/screens/StageStartView.h"
#include "game/ui/screens/TutorialView.h"
#include "tests/engine/ui/UITestSupport.h"
#include "tests/support/TestFiles.h"

using namespace uitest;
using game::StageData;
using game::UIViewManager;

namespace {

// Drives the stage screens as a player and the stage scene would, and checks what they show and
// when. The fixture creates the root object, loads the tables and player data and runs past the
// button lock-out; a test then adds a screen through the view manager, gives Init the play data
// built here and steps the world. Taps go through layout and the event system at the button's
// centre, so a covered or inactive button would not respond. Times are sampled once per frame, so
// the expected ones allow a few frames. The scene-flow test boots the real scenes and does without
// the fixture.
std::shared_ptr<StageData> Play(int stageId, int hearts = 3, int coins = 0) {
    auto data = std::make_shared<StageData>();
    data->masterStageId = stageId;
    data->heartNum = hearts;
    data->coins = coins;
    return data;
}

class StageScreens : public UITest {
protected:
    void SetUp() override {
        game::RegisterGameComponents();
        t.Create("RootUI");
        game::Master::MasterManager::Instance().Init();
        game::GameDataManager::Instance().Init();
        t.StepSeconds(1.0f);  // past the buttons' start-up lock-out
    }
    // The views belong to a shared manager and would outlast the test. They are destroyed here,
    // while the fixture's world still exists.
    void TearDown() override { UIViewManager::Instance().DestroyAll(); }

    template <typename T>
    T* Add(const std::string& name) {
        T* view = UIViewManager::Instance().AddView<T>(name, true);
        // ASSERT works only in functions that return void, so a missing view is reported this way
        // and still returned.
        EXPECT_NE(view, nullptr) << name;
        return view;
    }
    bool Active(game::UIView& view, const std::string& name) {
        GameObject* o = FindNamed(view.GetGameObject(), name);
        // An object under an inactive parent counts as inactive, and so does a name that isn't
        // found. Checks that something is not active therefore depend on the name being spelt
        // right.
        return o && o->ActiveInHierarchy();
    }
    // A tap at the centre of the named object, then a little more than the lock-out.
    void Tap(game::UIView& view, const std::string& name) {
        GameObject* target = FindNamed(view.GetGameObject(), name);
        ASSERT_NE(target, nullptr) << name;
        // A screen may just have been shown or changed, so the layouts are brought up to date
        // before the rectangle is read.
        Canvas::UpdateAllLayouts();
        Rect r = static_cast<RectTransform&>(target->GetTransform()).WorldRect();
        events->Tap(r.Center());
        t.StepSeconds(0.6f);
    }
    // Frames of 1/30 s until `until` seconds have passed since `start`, calling `each` after
    // every frame with the seconds passed.
    template <typename F>
    void RunFor(float seconds, F each) {
        // The half rounds to the nearest frame, so 4 s gives 120 frames even if the product falls
        // just short. The time comes from the frame number and doesn't gather rounding errors.
        for (int frame = 1; frame <= static_cast<int>(seconds * 30.0f + 0.5f); ++frame) {
            t.Step();
            each(static_cast<float>(frame) / 30.0f);
        }
    }

    test::SaveSandbox sandbox;
};

TEST_F(StageScreens, TutorialPagesThroughItsGroupAndClosesOnTheLastPage) {
    auto* tutorial = Add<game::TutorialView>("TutorialView");
    EXPECT_FALSE(tutorial->IsShow());  // hidden on creation
    int closes = 0;
    tutorial->Init("how_to_play_1", [&] {
        ++closes;
        EXPECT_FALSE(tutorial->IsShow());  // hidden before the close action runs
        // Recorded from inside the close action, which is how the later checks can tell that
        // closing, not paging, marks the tutorial as finished.
        game::GameDataManager::Instance().SettingsData().FinishTutorial("how_to_play_1");
    });
    EXPECT_FALSE(tutorial->IsShow());  // the caller shows it
    tutorial->Show(true);

    struct Step {
        const char* press;  // "" for the page Init shows
        int index;
        bool prev, next, close;
        const char* title;
    };
    // The path is 0, 1, 0, 1, 2, so paging back is tested and also going on again after it. Prev
    // is missing only on the first page, and on the last one close takes the place of next.
    const Step steps[] = {
        {"", 0, false, true, false, "Walking on"},
        {"NextButton", 1, true, true, false, "Turn with the button"},
        {"PrevButton", 0, false, true, false, "Walking on"},
        {"NextButton", 1, true, true, false, "Turn with the button"},
        {"NextButton", 2, true, false, true, "Hearts and obstacles"},
    };
    for (const Step& step : steps) {
        if (*step.press) Tap(*tutorial, step.press);
        EXPECT_EQ(tutorial->CurrentIndex(), step.index) << step.press;
        EXPECT_EQ(tutorial->prevButton->GetGameObject().ActiveSelf(), step.prev) << step.index;
        EXPECT_EQ(tutorial->nextButton->GetGameObject().ActiveSelf(), step.next) << step.index;
        EXPECT_EQ(tutorial->closeButton->GetGameObject().ActiveSelf(), step.close) << step.index;
        EXPECT_EQ(tutorial->titleText->text, step.title);
        EXPECT_NE(tutorial->image->picture, nullptr) << step.index;  // "Tutorial/how_to_play_1_N"
    }
    EXPECT_EQ(tutorial->contentText->text.find("Bumping into an obstacle"), 0u);
    // Reaching the last page doesn't finish the tutorial yet; the close action does.
    EXPECT_FALSE(game::GameDataManager::Instance().SettingsData().IsFinishTutorial("how_to_play_1"));

    Tap(*tutorial, "CloseButton");
    EXPECT_EQ(closes, 1);
    EXPECT_FALSE(tutorial->IsShow());
    // The close action's record is on disk: a fresh read of "SettingsData" has it.
    game::GameDataManager::Instance().Init();
    EXPECT_TRUE(game::GameDataManager::Instance().SettingsData().IsFinishTutorial("how_to_play_1"));
    // The record is kept per group, so finishing one leaves the other unfinished.
    EXPECT_FALSE(game::GameDataManager::Instance().SettingsData().IsFinishTutorial("how_to_play_2"));
}

TEST_F(StageScreens, ATwoPageTutorialShowsNextThenPrevAndClose) {
    auto* tutorial = Add<game::TutorialView>("TutorialView");
    tutorial->Init("how_to_play_2", nullptr);
    tutorial->Show(true);
    // With two pages there is no middle one: the first offers only next, the second prev and
    // close.
    EXPECT_TRUE(Active(*tutorial, "NextButton") && !Active(*tutorial, "PrevButton") && !Active(*tutorial, "CloseButton"));
    Tap(*tutorial, "NextButton");
    EXPECT_TRUE(!Active(*tutorial, "NextButton") && Active(*tutorial, "PrevButton") && Active(*tutorial, "CloseButton"));
    EXPECT_EQ(tutorial->titleText->text, "The clock");
    Tap(*tutorial, "CloseButton");  // no close action: just hidden
    EXPECT_FALSE(tutorial->IsShow());
}

TEST_F(StageScreens, ATutorialGroupWithoutPagesClosesAtOnceAndNeverBlocksThePlay) {
    auto* tutorial = Add<game::TutorialView>("TutorialView");
    int closes = 0;
    // The close action runs inside Init, so whatever it uses must be ready before Init is called.
    tutorial->Init("no_such_group", [&] { ++closes; });
    EXPECT_EQ(closes, 1);  // before Init returned
    // The view must survive this call although it has already closed. One step later the manager
    // no longer has it.
    tutorial->Show(true);  // what the stage scene does next
    t.Step();
    EXPECT_EQ(UIViewManager::Instance().GetView<game::TutorialView>("TutorialView"), nullptr);
    EXPECT_TRUE(t.log.Contains(LogLevel::Warning, "no_such_group"));
    // Nothing is left over the screen to take the touches.
    GameObject* probe = MakeImage(t, "Probe", MakeCanvas(t, "Under", -1), {0, 0, 540, 960});
    // The probe fills the 540 by 960 screen on a canvas of order -1, so a hit at its centre
    // reaches it only if nothing above takes the touch.
    EXPECT_EQ(HitName({270, 480}), probe->name);
}

TEST_F(StageScreens, IntroOpensStartsThePlayTwoSecondsLaterAndClosesASecondAfterThat) {
    auto* intro = Add<game::StageStartView>("StageStartView");
    // Hidden first, so that IsShow after Init proves that Init itself shows the screen.
    intro->Show(false);
    std::vector<float> starts;
    float now = 0.0f;
    intro->Init(Play(1), [&] {
        // The action runs during a step, and now is updated after it, so the recorded time is that
        // of the frame before. The tolerance covers this one-frame lag.
        starts.push_back(now);
        // The start text is already on when the play's action runs.
        EXPECT_TRUE(intro->startValue->GetGameObject().ActiveSelf());
    });
    EXPECT_EQ(intro->stageNameValue->text, "First Steps");
    EXPECT_EQ(intro->goalDescValue->text, "Reach the goal!");
    EXPECT_FALSE(intro->startValue->GetGameObject().ActiveSelf());
    EXPECT_TRUE(intro->IsShow());

    std::optional<float> opened, closed, hidden;
    RectTransform& frame = intro->frame->GetRectTransform();
    RunFor(4.0f, [&](float s) {
        now = s;
        float scaleY = frame.LocalScale().y;
        if (!opened && scaleY >= 1.0f) opened = s;
        // Looked for only once the frame has opened, or a scale of 0 at the beginning would pass
        // for the close.
        if (opened && !closed && scaleY <= 0.0f) closed = s;
        if (!hidden && !intro->IsShow()) hidden = s;
    });
    const float frameTime = 1.0f / 30.0f;
    // The optionals are read below, so a phase that never came must end the test here.
    ASSERT_TRUE(opened && closed && hidden);
    EXPECT_NEAR(*opened, 0.3f, 2.5f * frameTime);
    ASSERT_EQ(starts.size(), 1u);
    EXPECT_NEAR(starts[0], 2.3f, 2.5f * frameTime);
    // The phases add up: 0.3 s to open, 2 s to the start at 2.3 s, 1 s more to 3.3 s, and 0.3 s to
    // shrink. Each phase can slip by part of a frame, so the tolerance is wider here.
    EXPECT_NEAR(*closed, 3.6f, 3.5f * frameTime);
    EXPECT_NEAR(*hidden, *closed, 1.5f * frameTime);
    EXPECT_TRUE(intro->startValue->GetGameObject().ActiveSelf());  // stays on, the screen hidden
}

TEST_F(StageScreens, AnIntroDestroyedBeforeItsStartNeverStarts) {
    auto* intro = Add<game::StageStartView>("StageStartView");
    int starts = 0;
    intro->Init(Play(1), [&] { ++starts; });
    t.StepSeconds(1.0f);
    // Removed at 1 s, before the start due at about 2.3 s. The 3 s that follow go well past that
    // moment, so a timer that outlived its view would show up in the count.
    UIViewManager::Instance().RemoveView(intro, false);
    t.StepSeconds(3.0f);
    EXPECT_EQ(starts, 0);
}

TEST_F(StageScreens, InGameDisplayShowsNameWholeSecondsHeartsCoinsAndGoalMode) {
    auto* view = Add<game::GameView>("GameView");
    view->Init(Play(3, 3, 0));
    EXPECT_EQ(view->stageNameValue->text, "Coin Rush");
    // Play sets no time, so the 60 comes from the stage's row; a stage without a row shows no time
    // at all.
    EXPECT_EQ(view->timerValue->text, "60");
    EXPECT_EQ(view->coinWidget->coinValue->text, "0");
    EXPECT_EQ(view->heartGauge->currentHeartNum, 3);

    struct Clock {
        int seconds;
        const char* shown;
    };
    // A clock below zero shows "0", as -3 does. The 7 after it checks that the display still
    // follows later values.
    for (const Clock& c : {Clock{59, "59"}, Clock{0, "0"}, Clock{-3, "0"}, Clock{7, "7"}}) {
        view->SetTimer(c.seconds);
        EXPECT_EQ(view->timerValue->text, c.shown) << c.seconds;
    }
    view->SetCoin(4);
    EXPECT_EQ(view->coinWidget->coinValue->text, "4");
    view->SubHeart();
    t.StepSeconds(0.6f);  // the heart's shrink-out
    const auto& hearts = view->heartGauge->heartList;
    // Hearts are lost from the front of the list, so with one gone the first is empty and the
    // other two stay full.
    EXPECT_FALSE(hearts[0]->IsFull());
    EXPECT_TRUE(hearts[1]->IsFull() && hearts[2]->IsFull());
    view->AddHeart();
    t.StepSeconds(0.6f);
    EXPECT_TRUE(hearts[0]->IsFull());

    EXPECT_TRUE(Active(*view, "BackButton"));
    // After the goal the play can't be left through the back button any more.
    view->SetGoalMode();
    EXPECT_FALSE(Active(*view, "BackButton"));
}

TEST_F(StageScreens, AStageWithoutARowShowsEmptyTexts) {
    auto* view = Add<game::GameView>("GameView");
    // Stage 99 has no row in the table. The screens must take this as empty texts, without logging
    // an error.
    view->Init(Play(99));
    EXPECT_EQ(view->stageNameValue->text, "");
    EXPECT_EQ(view->timerValue->text, "");
    auto* result = Add<game::StageResultView>("StageResultView");
    result->Init(Play(99), nullptr);
    EXPECT_EQ(result->stageNameValue->text, "");
    auto* intro = Add<game::StageStartView>("StageStartView");
    intro->Init(Play(99), nullptr);
    EXPECT_EQ(intro->stageNameValue->text, "");
    EXPECT_EQ(intro->goalDescValue->text, "");
    EXPECT_EQ(t.log.Count(LogLevel::Error), 0);
}

struct CountUp {
    int hearts;
    int coins;
};

void PrintTo(const CountUp& c, std::ostream* os) { *os << c.hearts << " hearts, " << c.coins << " coins"; }

// StageScreens already derives from the test base class, so only the parameter interface is added;
// TestWithParam would bring in that base a second time.
class StageResult : public StageScreens, public ::testing::WithParamInterface<CountUp> {};

// With h hearts kept: one heart lights every 0.3 s from 1 s, the coins count up from
// 1 + 0.3 h s, the next button shows at 2 + 0.3 h s.
TEST_P(StageResult, HeartsLightOneByOneThenTheCoinsCountUpThenTheNextButtonShows) {
    const CountUp c = GetParam();
    auto* result = Add<game::StageResultView>("StageResultView");
    int nexts = 0;
    result->Init(Play(1, c.hearts, c.coins), [&] { ++nexts; });
    result->Show(true);
    // The coins and the next button stay hidden until Play has reached their turn, even with the
    // screen shown.
    EXPECT_FALSE(Active(*result, "CoinWidget"));
    EXPECT_FALSE(Active(*result, "NextButton"));
    result->Play();
    EXPECT_TRUE(Active(*result, "HeartGauge"));

    const auto& hearts = result->heartGauge->heartList;
    // Hearts are counted strictly in list order: one that lit early would only be counted once
    // those before it are lit, and its time would then be wrong.
    std::vector<float> lit;
    std::optional<float> coinsShown, nextShown;
    std::vector<std::string> counted;
    // Four seconds cover the slowest case: with 4 hearts the coins start at 2.2 s and the next
    // button shows at 3.2 s.
    RunFor(4.0f, [&](float s) {
        while (lit.size() < hearts.size() && hearts[lit.size()]->IsFull()) lit.push_back(s);
        if (!coinsShown && Active(*result, "CoinWidget")) coinsShown = s;
        // Stores a text only when it differs from the last one stored, so the list holds the steps
        // of the count. With 0 coins it is just "0", which is both first and last.
        if (coinsShown && (counted.empty() || counted.back() != result->coinWidget->coinValue->text))
            counted.push_back(result->coinWidget->coinValue->text);
        if (!nextShown && Active(*result, "NextButton")) nextShown = s;
    });
    // About 0.083 s, well under the 0.3 s between hearts, so a heart lit one place too early or
    // late still fails.
    const float tolerance = 2.5f / 30.0f;
    ASSERT_EQ(lit.size(), static_cast<size_t>(std::min(c.hearts, 3)));
    for (size_t i = 0; i < lit.size(); ++i) EXPECT_NEAR(lit[i], 1.0f + 0.3f * static_cast<float>(i), tolerance) << i;
    ASSERT_TRUE(coinsShown && nextShown);
    // The count isn't capped here as it is for the lit hearts: 4 hearts light three, yet the coins
    // wait until 2.2 s, not 1.9 s.
    EXPECT_NEAR(*coinsShown, 1.0f + 0.3f * static_cast<float>(c.hearts), tolerance);
    EXPECT_NEAR(*nextShown, 2.0f + 0.3f * static_cast<float>(c.hearts), tolerance);
    EXPECT_EQ(counted.front(), "0");
    EXPECT_EQ(counted.back(), std::to_string(c.coins));

    Tap(*result, "NextButton");
    EXPECT_EQ(nexts, 1);
}

// Hearts beyond the gauge's three are ignored; none kept lights none.
INSTANTIATE_TEST_SUITE_P(Plays, StageResult,
                         ::testing::Values(CountUp{3, 12}, CountUp{1, 5}, CountUp{0, 0}, CountUp{4, 2}));

TEST_F(StageScreens, TheFailureScreensRetryRunsTheRetryAction) {
    auto* failed = Add<game::StageFailedView>("StageFailedView");
    EXPECT_FALSE(failed->IsShow());  // added hidden
    failed->Show(true);
    int retries = 0;
    failed->Init([&] { ++retries; });
    Tap(*failed, "RetryButton");
    EXPECT_EQ(retries, 1);
}

// The back button through the real scene flow: booted to the title, a play's display asks for
// a new title scene; after the goal the button is gone.
TEST(StageScreensFlow, TheBackButtonChangesToANewTitleScene) {
    Screen::Reset();
    game::RegisterGameComponents();
    // Declared before the world, so it outlives it and anything saved during the world's teardown
    // still falls within the sandbox's lifetime.
    test::SaveSandbox sandbox;
    TestWorld t;
    ASSERT_NE(t.world.LoadSceneNow("Boot"), nullptr);
    t.StepSeconds(1.5f);
    auto* manager = game::GameSceneManager::Instance();
    ASSERT_NE(manager, nullptr);
    game::BaseScene* firstTitle = manager->CurrentScene();
    ASSERT_EQ(firstTitle->Name(), "TitleScene");

    auto* view = UIViewManager::Instance().AddView<game::GameView>("GameView", true);
    ASSERT_NE(view, nullptr);
    view->Init(Play(1));
    ASSERT_TRUE(t.TapObject("BackButton"));
    t.StepSeconds(1.5f);
    // Both scenes have the same name, so only the pointer can tell that the title was made anew.
    EXPECT_NE(manager->CurrentScene(), firstTitle);
    EXPECT_EQ(manager->CurrentScene()->Name(), "TitleScene");
    EXPECT_EQ(UIViewManager::Instance().GetView<game::GameView>("GameView"), nullptr);  // managed: gone with the change
}

}  // namespace
