// The fade, input-guard and toast screens, loaded from their real screen assets: fade alphas
// frame by frame, zero-time fades finishing inside the call, the already-dark fade-out, and
// toasts in a fixed pool of slots rising and fading over game time.
#include <gtest/gtest.h>

#include "engine/routine/RoutineRunner.h"
#include "engine/ui/UIDrawList.h"
#include "game/GameComponents.h"
#include "game/ui/framework/ContrastPlate.h"
#include "game/ui/framework/UIViewManager.h"
#include "game/ui/overlays/FadeView.h"
#include "game/ui/overlays/GuardInputView.h"
#include "game/ui/overlays/ToastView.h"
#include "tests/engine/ui/UITestSupport.h"

using namespace uitest;
using game::FadeView;
using game::ToastView;
using game::UIViewManager;

namespace {
class Overlays : public UITest {
protected:
    void SetUp() override {
        game::RegisterGameComponents();
        t.Create("RootUI");
        behind = MakeCanvas(t, "Behind", 0);
        MakeImage(t, "BehindImage", behind, {0, 0, 540, 960});
        t.Step();  // fades start from game code inside a running frame, as the scene manager's do
    }
    FadeView* Fade() {
        auto* fade = UIViewManager::Instance().AddView<FadeView>("FadeView", false);
        EXPECT_NE(fade, nullptr);
        return fade;
    }
    float Alpha(game::UIView& view) { return view.canvasGroup->alpha; }
    GameObject* behind = nullptr;
};
}  // namespace

TEST_F(Overlays, FadeAssetIsATopmostFullScreenDarkImageThatStartsClear) {
    FadeView* fade = Fade();
    ASSERT_NE(fade->fadeBg.Get(), nullptr);
    EXPECT_FALSE(fade->IsShow());
    EXPECT_FALSE(fade->IsFading());
    EXPECT_EQ(HitName({270, 480}), "BehindImage");

    fade->Show(true);
    auto items = UIDrawList::Collect();
    ASSERT_FALSE(items.empty());
    const UIDrawItem& top = items.back();
    EXPECT_EQ(top.source.Get(), &fade->fadeBg->GetGameObject());
    EXPECT_EQ(top.rect, (Rect{0, 0, 540, 960}));
    EXPECT_LT(top.color.r + top.color.g + top.color.b, 0.3f);
    EXPECT_EQ(HitName({270, 480}), "FadeBg");
}

TEST_F(Overlays, ZeroTimeFadesFinishInsideTheStartingCall) {
    FadeView* fade = Fade();
    int finished = 0;
    engine::Routine out = fade->FadeOut(0.0f, [&] { ++finished; });
    EXPECT_TRUE(out.IsDone());
    EXPECT_EQ(finished, 1);
    EXPECT_FLOAT_EQ(Alpha(*fade), 1.0f);
    EXPECT_TRUE(fade->canvasGroup->blocksRaycasts);
    EXPECT_TRUE(fade->IsFading());

    engine::Routine in = fade->FadeIn(-1.0f, [&] { ++finished; });
    EXPECT_TRUE(in.IsDone());
    EXPECT_EQ(finished, 2);
    EXPECT_FALSE(fade->IsShow());
    EXPECT_FALSE(fade->canvasGroup->blocksRaycasts);
}

namespace {
// Alpha after each frame of a fade started between frames, until its callback has run.
std::vector<float> FadeFrames(TestWorld& t, FadeView& fade, bool out, int& finished) {
    auto done = [&finished] { ++finished; };
    t.world.Routines().Start(out ? fade.FadeOut(0.2f, done) : fade.FadeIn(0.2f, done));
    std::vector<float> alphas{fade.canvasGroup->alpha};
    while (finished == 0 && alphas.size() < 20) {
        t.Step();
        alphas.push_back(fade.canvasGroup->alpha);
    }
    return alphas;
}

void ExpectSixSteps(const std::vector<float>& alphas, const std::vector<float>& steps, float last) {
    ASSERT_EQ(alphas.size(), steps.size() + 1);  // six steps, then the end with the callback
    for (size_t i = 0; i < steps.size(); ++i) EXPECT_NEAR(alphas[i], steps[i], 1e-5f) << "frame " << i;
    EXPECT_FLOAT_EQ(alphas.back(), last);
}
}  // namespace

TEST_F(Overlays, FadeOutOverAFifthOfASecondShowsSixStepsThenCallsBack) {
    FadeView* fade = Fade();
    int finished = 0;
    std::vector<float> alphas = FadeFrames(t, *fade, true, finished);
    ExpectSixSteps(alphas, {0.0f, 1 / 6.0f, 2 / 6.0f, 3 / 6.0f, 4 / 6.0f, 5 / 6.0f}, 1.0f);
    EXPECT_EQ(finished, 1);

    t.Step(10);  // resting dark: still fading, still taking touches
    EXPECT_TRUE(fade->IsFading());
    EXPECT_EQ(HitName({10, 10}), "FadeBg");
}

TEST_F(Overlays, FadeInFallsFromOneInSixStepsWithoutFadingAndHidesAtTheEnd) {
    FadeView* fade = Fade();
    t.world.Routines().Start(fade->FadeOut(0.0f, {}));
    EXPECT_EQ(HitName({10, 10}), "FadeBg");  // the fade-out's touch blocking holds into the fade-in
    int finished = 0;
    std::vector<float> alphas = FadeFrames(t, *fade, false, finished);
    EXPECT_FALSE(fade->IsFading());  // false from the start of the fade-in
    ExpectSixSteps(alphas, {1.0f, 5 / 6.0f, 4 / 6.0f, 3 / 6.0f, 2 / 6.0f, 1 / 6.0f}, 0.0f);
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(fade->IsShow());
    EXPECT_EQ(HitName({10, 10}), "BehindImage");
}

TEST_F(Overlays, FadeInWithoutAFadeOutNeverBlocksTouches) {
    FadeView* fade = Fade();
    int finished = 0;
    t.world.Routines().Start(fade->FadeIn(0.2f, [&] { ++finished; }));
    EXPECT_FLOAT_EQ(Alpha(*fade), 1.0f);
    EXPECT_EQ(HitName({10, 10}), "BehindImage");
    t.Step(8);
    EXPECT_EQ(finished, 1);
    EXPECT_FLOAT_EQ(Alpha(*fade), 0.0f);
}

TEST_F(Overlays, FadeOutOnADarkScreenCallsBackAtOnceAndChangesNothing) {
    FadeView* fade = Fade();
    t.world.Routines().Start(fade->FadeOut(0.0f, {}));
    int finished = 0;
    engine::Routine again = fade->FadeOut(0.2f, [&] { ++finished; });
    EXPECT_TRUE(again.IsDone());
    EXPECT_EQ(finished, 1);  // a scene change waiting on it is never left hanging
    EXPECT_FLOAT_EQ(Alpha(*fade), 1.0f);
    EXPECT_TRUE(fade->IsFading());
}

TEST_F(Overlays, TimeScaleZeroHoldsAFade) {
    FadeView* fade = Fade();
    t.world.Routines().Start(fade->FadeOut(0.2f, {}));
    t.Step(2);
    Time::SetTimeScale(0.0f);
    t.Step();  // shows what the last running frame counted down
    float held = Alpha(*fade);
    t.Step(10);
    EXPECT_FLOAT_EQ(Alpha(*fade), held);
    Time::SetTimeScale(1.0f);
}

TEST_F(Overlays, GuardTakesEveryTouchWhileOn) {
    auto* guard = UIViewManager::Instance().AddView<game::GuardInputView>("GuardInputView", false);
    ASSERT_NE(guard, nullptr);
    EXPECT_EQ(HitName({270, 480}), "BehindImage");
    guard->Guard(true);
    EXPECT_EQ(HitName({270, 480}), "Guard");
    EXPECT_TRUE(UIDrawList::Collect().size() == 1u);  // an invisible guard: only what lies behind draws
    guard->Guard(false);
    EXPECT_EQ(HitName({270, 480}), "BehindImage");
}

class Toasts : public Overlays {
protected:
    void SetUp() override {
        Overlays::SetUp();
        toasts = UIViewManager::Instance().AddView<ToastView>("ToastView", true);
        ASSERT_NE(toasts, nullptr);
        toasts->Init();
    }
    static constexpr glm::vec4 WHITE{1, 1, 1, 1};
    engine::RectTransform& RectOf(size_t slot) { return *toasts->textList[slot].uiToast->rectTransform.Get(); }
    float AlphaOf(size_t slot) { return toasts->textList[slot].uiToast->canvasGroup->alpha; }
    std::string TextOf(size_t slot) { return toasts->textList[slot].uiToast->uiText->text; }
    ToastView* toasts = nullptr;
};

TEST_F(Toasts, AssetHoldsAtLeastThreeHiddenCleanSlots) {
    ASSERT_GE(toasts->textList.size(), 3u);
    for (size_t i = 0; i < toasts->textList.size(); ++i) {
        EXPECT_FALSE(toasts->textList[i].active);
        EXPECT_FLOAT_EQ(AlphaOf(i), 0.0f);
        EXPECT_EQ(TextOf(i), "");
        EXPECT_EQ(RectOf(i).AnchoredPosition(), ToastView::initPos);
    }
    EXPECT_EQ(HitName({270, 480}), "BehindImage");  // toasts never take touches
}

TEST_F(Toasts, FourMessagesIntoThreeSlotsDropTheFourthUntilASlotFrees) {
    for (const char* m : {"a", "b", "c", "d"}) toasts->ShowMessage(m, WHITE);
    EXPECT_EQ(TextOf(0), "a");
    EXPECT_EQ(TextOf(1), "b");
    EXPECT_EQ(TextOf(2), "c");
    EXPECT_EQ(t.log.Entries().size(), 0u);  // dropped silently

    t.StepSeconds(3.0f);  // 90 frames: 3 s reached, not passed
    EXPECT_TRUE(toasts->textList[0].active);
    t.Step();  // the frame in which the timers pass 3 s
    EXPECT_FALSE(toasts->textList[0].active);
    EXPECT_FLOAT_EQ(AlphaOf(0), 0.0f);
    toasts->ShowMessage("e", WHITE);
    EXPECT_EQ(TextOf(0), "e");
    EXPECT_TRUE(toasts->textList[0].active);
}

TEST_F(Toasts, AToastRisesAndFadesOverGameTime) {
    toasts->ShowMessage("goal", {1, 0, 0, 1});
    EXPECT_EQ(RectOf(0).AnchoredPosition(), glm::vec2(0, 100));
    EXPECT_FLOAT_EQ(AlphaOf(0), 1.0f);
    EXPECT_EQ(toasts->textList[0].uiToast->uiText->color, glm::vec4(1, 0, 0, 1));
    t.StepSeconds(1.5f);
    EXPECT_NEAR(RectOf(0).AnchoredPosition().y, 340.0f, 0.5f);
    EXPECT_NEAR(AlphaOf(0), 0.5f, 0.02f);

    Time::SetTimeScale(0.0f);  // hidden game: toasts stand still
    t.Step(30);
    EXPECT_NEAR(RectOf(0).AnchoredPosition().y, 340.0f, 0.5f);
    Time::SetTimeScale(1.0f);
}

TEST_F(Toasts, InitHidesShowingSlotsAndStarsZeroStillShowsAnEmptyToast) {
    toasts->ShowMessage("x", WHITE);
    t.Step(5);
    toasts->Init();
    EXPECT_FALSE(toasts->textList[0].active);
    EXPECT_FLOAT_EQ(AlphaOf(0), 0.0f);
    EXPECT_EQ(RectOf(0).AnchoredPosition(), ToastView::initPos);

    toasts->ShowMessage(0, WHITE);
    EXPECT_TRUE(toasts->textList[0].active);
    EXPECT_EQ(TextOf(0), "");
    toasts->ShowMessage(3, WHITE);
    EXPECT_EQ(TextOf(1), "<color=white>+3</color>");
    t.StepSeconds(1.0f);
    EXPECT_GT(RectOf(0).AnchoredPosition().y, 200.0f);
}

TEST_F(Toasts, ASlotWithoutItsPartsDropsTheMessage) {
    toasts->textList[0].uiToast = nullptr;
    toasts->ShowMessage("a", WHITE);
    toasts->ShowMessage(2, WHITE);
    EXPECT_FALSE(toasts->textList[0].active);  // the first free slot lacks its parts: dropped
    EXPECT_FALSE(toasts->textList[1].active);
}

// The plate behind a toast (a ContrastPlate in the asset) takes the colour that sets its text
// off by the next drawn frame: the game's blue (failures) on white, its yellow (goal) and white
// (debug menu) on navy, each at 4.5:1 or more.
TEST_F(Toasts, EachMessageGetsThePlateThatSetsItsColourOff) {
    const glm::vec4 yellow{1.0f, 0.92156863f, 0.015686275f, 1.0f}, blue{0, 0, 1, 1};
    const engine::UIImage* plate = toasts->textList[0].uiToast->image.Get();
    ASSERT_NE(plate, nullptr);
    const auto* contrast = plate->GetGameObject().GetComponent<game::ContrastPlate>();
    ASSERT_NE(contrast, nullptr);
    struct Case {
        glm::vec4 text;
        glm::vec4 plate;
    };
    for (const Case& c : {Case{blue, contrast->lightColor}, Case{yellow, contrast->darkColor}, Case{WHITE, contrast->darkColor}}) {
        toasts->Init();
        toasts->ShowMessage("GOOOAL!!", c.text);
        t.Step();
        EXPECT_EQ(plate->color, c.plate);
        EXPECT_EQ(toasts->textList[0].uiToast->uiText->color, c.text);  // the message keeps its colour
        EXPECT_GE(game::ContrastPlate::ContrastRatio(c.text, plate->color), 4.5f);
    }
}
