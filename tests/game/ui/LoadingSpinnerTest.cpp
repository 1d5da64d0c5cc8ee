// The loading spinner of the real loading screen asset: opening, the dot cycle, stopping in
// each phase, game time, and a spinner deactivated while it runs.
#include <gtest/gtest.h>

#include "engine/assets/Resources.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/testing/TestWorld.h"
#include "game/GameComponents.h"
#include "game/ui/widgets/LoadingView.h"

using engine::testing::TestWorld;
using game::LoadingSpinner;

namespace {

// Loads the real loading screen into a world of its own for each test. Play and Stop go through
// the view, while the checks read the spinner's canvas group and dot images directly, so they see
// what would be drawn and not just the play flag.
class Spinner : public ::testing::Test {
protected:
    void SetUp() override {
        game::RegisterGameComponents();
        auto prefab = engine::Resources::LoadPrefab("UI/Views/LoadingView");
        ASSERT_NE(prefab, nullptr);
        view = t.world.Instantiate(*prefab)->GetComponent<game::LoadingView>();
        ASSERT_NE(view, nullptr);
        spinner = view->loadingSpinner.Get();
        ASSERT_NE(spinner, nullptr);
        t.Step();
    }
    // The time scale is static and outlives a test. The time-scale test ends with it at 0, which
    // would freeze game time in whatever runs next.
    void TearDown() override { engine::Time::SetTimeScale(1.0f); }

    float Alpha() const { return spinner->canvasGroup->alpha; }
    bool Blocks() const { return spinner->canvasGroup->blocksRaycasts; }
    // The index goes straight into the array, so callers must pass an existing dot. The ring runs
    // from 0 to 7.
    engine::UIImage& Dot(int i) const { return *spinner->images[static_cast<size_t>(i)].Get(); }
    float Scale(int i) const { return Dot(i).GetTransform().LocalScale().x; }
    // Steps until the spinner is idle again; false when it never gets there.
    bool RunUntilIdle(float seconds) {
        // Counts on 30 frames to a second, so 1.0f allows at most 30 steps.
        for (int frame = 0; frame < static_cast<int>(seconds * 30); ++frame) {
            t.Step();
            // Alpha alone would not do: right after Play it is still 0 although the spinner is
            // running.
            if (!spinner->IsPlay() && Alpha() == 0.0f) return true;
        }
        return false;
    }

    TestWorld t;
    // Both pointers are non-owning and point into the world held by t.
    game::LoadingView* view = nullptr;
    LoadingSpinner* spinner = nullptr;
};

TEST_F(Spinner, PlayOpensTransparentHoldingTouchesThenLightsTheDotsInTurn) {
    view->Play();
    EXPECT_TRUE(spinner->IsPlay());
    EXPECT_EQ(Alpha(), 0.0f);
    EXPECT_TRUE(Blocks());

    t.StepSeconds(0.25f);  // the opening wait and the fade-in
    EXPECT_EQ(Alpha(), 1.0f);
    EXPECT_FALSE(Blocks());
    EXPECT_EQ(spinner->CurrentIndex(), 0);
    EXPECT_EQ(Dot(0).color, spinner->activeColor);
    EXPECT_EQ(Scale(0), LoadingSpinner::ACTIVE_SCALE);
    EXPECT_EQ(Dot(7).color, spinner->midColor);  // the dot before the first is the last
    EXPECT_EQ(Scale(7), LoadingSpinner::MID_SCALE);
    EXPECT_EQ(Dot(3).color, spinner->inactiveColor);

    view->Play();  // already running: nothing changes
    // A dot stays lit for 0.1 s, so the light moves from 0 to 1, dot 0 takes the mid look and dot
    // 7 drops back to its plain scale.
    t.StepSeconds(0.1f);
    EXPECT_EQ(spinner->CurrentIndex(), 1);
    EXPECT_EQ(Dot(1).color, spinner->activeColor);
    EXPECT_EQ(Dot(0).color, spinner->midColor);
    EXPECT_EQ(Scale(7), 1.0f);
    t.StepSeconds(0.8f);  // one turn of the ring
    EXPECT_EQ(spinner->CurrentIndex(), 1);
}

// The three cases share one spinner, so each later case also shows that Play works again after a
// completed stop.
TEST_F(Spinner, StopInEachPhaseFinishesTheStepThenFadesOutAndHides) {
    struct Case {
        const char* what;
        float runFor;
    };
    // The opening takes up to 0.25 s: 0 s stops before any time has passed, 0.13 s lands in the
    // fade-in, and 0.5 s is well into the dot cycle.
    const Case cases[] = {{"during the opening wait", 0.0f}, {"during the fade-in", 0.13f}, {"while cycling", 0.5f}};
    for (const Case& c : cases) {
        view->Play();
        t.StepSeconds(c.runFor);
        view->Stop();
        // Starts from the alpha at the moment of Stop, because in the cycling case the peak of 1
        // is already reached and the following steps can only lower it.
        float highest = Alpha();
        // One second of frames has to cover the rest of the fade-in, the step in progress and the
        // whole fade-out.
        for (int frame = 0; frame < 30; ++frame) {
            t.Step();
            highest = std::max(highest, Alpha());
        }
        EXPECT_FALSE(spinner->IsPlay()) << c.what;
        EXPECT_EQ(Alpha(), 0.0f) << c.what;
        EXPECT_EQ(highest, 1.0f) << c.what;  // the fade-in completes before the fade-out
        EXPECT_FALSE(Blocks()) << c.what;
        EXPECT_FALSE(spinner->canvasGroup->interactable) << c.what;
    }
}

TEST_F(Spinner, PlayDuringTheFadeOutEndsStoppedAndTimeScaleZeroHoldsIt) {
    view->Play();
    t.StepSeconds(0.4f);
    view->Stop();
    // Stop lets the current step finish first, so the frame in which alpha starts to fall is
    // searched for, within ten frames, and not assumed.
    for (int frame = 0; frame < 10 && Alpha() == 1.0f; ++frame) t.Step();  // into the fade-out
    ASSERT_LT(Alpha(), 1.0f);
    view->Play();                      // starts a new run, which the old run's end then stops
    EXPECT_TRUE(spinner->IsPlay());
    EXPECT_TRUE(RunUntilIdle(1.0f));
    // Half a second more shows that the run started during the fade-out does not light up again
    // once the spinner has gone idle.
    t.StepSeconds(0.5f);
    EXPECT_FALSE(spinner->IsPlay());
    EXPECT_EQ(Alpha(), 0.0f);

    view->Play();
    t.StepSeconds(0.3f);
    engine::Time::SetTimeScale(0.0f);
    const int index = spinner->CurrentIndex();
    // At normal speed 1 s would light ten dots and leave the index two further on in the ring of
    // eight, so an equal index really means that the cycle stood still.
    t.StepSeconds(1.0f);
    EXPECT_EQ(spinner->CurrentIndex(), index);
    EXPECT_TRUE(spinner->IsPlay());
}

TEST_F(Spinner, ASpinnerDeactivatedWhileRunningPlaysAgainLater) {
    view->Play();
    t.StepSeconds(0.3f);
    spinner->GetGameObject().SetActive(false);
    t.StepSeconds(0.5f);
    spinner->GetGameObject().SetActive(true);
    // No frame runs between reactivation and these checks, so the idle state must already be in
    // place by then and cannot depend on a later update.
    EXPECT_FALSE(spinner->IsPlay());
    EXPECT_EQ(Alpha(), 0.0f);
    EXPECT_FALSE(Blocks());

    view->Play();
    EXPECT_TRUE(spinner->IsPlay());
    t.StepSeconds(0.3f);
    EXPECT_EQ(Alpha(), 1.0f);
    const int index = spinner->CurrentIndex();
    t.StepSeconds(0.1f);
    // The modulo covers a step from the last dot to the first, 7 to 0.
    EXPECT_EQ(spinner->CurrentIndex(), (index + 1) % LoadingSpinner::DOT_COUNT);
}

}  // namespace
