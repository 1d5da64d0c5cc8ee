// The screen registry (loading, reuse, removal, managed and unmanaged screens, the mends for
// bad assets and taken names), showing and hiding, the button lock-out over real time, and
// the safe-area adjuster.
#include <gtest/gtest.h>

#include "engine/assets/Resources.h"
#include "engine/core/Time.h"
#include "engine/ui/CanvasScaler.h"
#include "game/GameComponents.h"
#include "game/ui/framework/CustomButton.h"
#include "game/ui/framework/UISafeAreaAdjuster.h"
#include "game/ui/framework/UIViewManager.h"
#include "game/ui/overlays/FadeView.h"
#include "game/ui/overlays/GuardInputView.h"
#include "tests/engine/ui/UITestSupport.h"

using namespace uitest;
using game::ButtonAction;
using game::ButtonSE;
using game::CustomButton;
using game::UIView;
using game::UIViewManager;

namespace {
// Lets a test call CreateActionWithClose, which it reaches as a subclass of UIView.
class TestView : public UIView {
public:
    std::shared_ptr<ButtonAction> CloseAction(std::function<void()> action) {
        return CreateActionWithClose(std::move(action), ButtonSE::OK);
    }
};

// Runs the registry on small fixture assets and replaces the real clock with the member now.
// Stepping frames does not move that clock, so a test sets the time of each tap exactly and
// lock-out checks need no waiting.
class ScreenFramework : public UITest {
protected:
    void SetUp() override {
        game::RegisterGameComponents();
        Resources::SetRoot(std::string(RAILWALK_TEST_FIXTURES) + "/assets");
        rootUI = t.Create("RootUI");
        Time::SetRealClock([this] { return now; });
    }
    // The asset root is static, so it goes back to the default for tests that load the real
    // screens.
    void TearDown() override { Resources::SetRoot(RAILWALK_DEFAULT_ASSET_DIR); }

    // Looks at the scene roots and the direct children of RootUI, so a stray copy is found whether
    // or not it was parented. Deeper objects are not counted.
    int CountNamed(const std::string& name) {
        int n = 0;
        for (const auto& root : t.scene.Roots()) n += root->name == name;
        for (const auto& child : rootUI->Children()) n += child->name == name;
        return n;
    }
    // A tap on the plain screen's OK button (100..300 x 100..180) at real time `at`.
    void TapOkAt(double at) {
        // The clock is set before the tap, because the button action compares times when the press
        // arrives.
        now = at;
        events->Tap({150, 140});
        t.Step();
    }

    UIViewManager& views = UIViewManager::Instance();
    GameObject* rootUI = nullptr;
    // Starts at 10 and not at 0, because presses in the first 0.5 s of real time are dropped.
    double now = 10.0;
};
}  // namespace

TEST_F(ScreenFramework, AddViewLoadsNamesParentsAndThenReusesTheRegisteredScreen) {
    UIView* first = views.AddView<UIView>("PlainView", true);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->GetGameObject().name, "PlainView");
    EXPECT_EQ(first->GetGameObject().Parent(), rootUI);
    EXPECT_EQ(first->canvasScaler.Get(), first->GetComponent<CanvasScaler>());  // the creation step ran

    UIView* again = views.AddView<UIView>("PlainView", false);
    EXPECT_EQ(again, first);
    EXPECT_TRUE(first->managedFlag);  // the second call's flag is ignored
    EXPECT_EQ(views.GetView<UIView>("PlainView"), first);
    EXPECT_EQ(views.GetView<game::FadeView>("PlainView"), nullptr);  // registered, but not that type

    EXPECT_EQ(first->canvas->renderMode, Canvas::RenderMode::ScreenSpaceOverlay);
    t.Step();  // the first-frame step follows the asset's camera-space setting
    EXPECT_EQ(first->canvas->renderMode, Canvas::RenderMode::ScreenSpaceCamera);
}

TEST_F(ScreenFramework, RemoveThenAddInTheSameFrameLoadsAFreshScreen) {
    UIView* old = views.AddView<UIView>("PlainView", true);
    views.RemoveView(old, false);
    // The old object is only marked here and is still readable until the next step. AddView must
    // therefore skip a marked screen and not hand it back as the registered one.
    EXPECT_TRUE(old->IsDestroyed());
    UIView* fresh = views.AddView<UIView>("PlainView", true);
    ASSERT_NE(fresh, nullptr);
    EXPECT_NE(fresh, old);
    EXPECT_EQ(views.ViewNames(), (std::vector<std::string>{"PlainView"}));
    t.Step();
    EXPECT_EQ(CountNamed("PlainView"), 1);
}

TEST_F(ScreenFramework, DestroyAllSparesUnmanagedScreensWhichGoOnlyWithForce) {
    // The Dual asset carries a FadeView and a GuardInputView. Here it serves as the unmanaged
    // screen, which DestroyAll and an unforced RemoveView both leave alone.
    UIView* fade = views.AddView<game::FadeView>("Dual", false);
    UIView* plain = views.AddView<UIView>("PlainView", true);
    ASSERT_NE(fade, nullptr);
    ASSERT_NE(plain, nullptr);
    views.DestroyAll();
    t.Step();
    EXPECT_EQ(views.ViewNames(), (std::vector<std::string>{"Dual"}));
    EXPECT_EQ(CountNamed("PlainView"), 0);

    views.RemoveView(fade, false);
    EXPECT_FALSE(fade->IsDestroyed());
    views.RemoveView(fade, true);
    EXPECT_TRUE(fade->IsDestroyed());
    EXPECT_TRUE(views.ViewNames().empty());
    views.RemoveView(nullptr, true);  // nothing happens
}

TEST_F(ScreenFramework, BadAssetsLogOneErrorRegisterNothingAndLeaveNothingBehind) {
    EXPECT_EQ(views.AddView<UIView>("Nope", true), nullptr);
    EXPECT_EQ(t.log.Count(LogLevel::Error), 1);
    EXPECT_TRUE(t.log.Contains(LogLevel::Error, "UIView prefab not found : Nope"));

    // Cleared so that the count of one below belongs to the second failure alone. That failure
    // comes later than the first: the prefab exists and has been instantiated, so the copy has to
    // be destroyed again.
    t.log.Clear();
    EXPECT_EQ(views.AddView<UIView>("NoScript", true), nullptr);
    EXPECT_EQ(t.log.Count(LogLevel::Error), 1);
    EXPECT_TRUE(t.log.Contains(LogLevel::Error, "UIView script not found : NoScript"));
    EXPECT_TRUE(views.ViewNames().empty());
    t.Step();
    EXPECT_EQ(CountNamed("NoScript"), 0);  // the instance without its screen is gone
}

// The asset does contain the requested type, so only the registered name stands in the way. The
// call must fail without replacing the first screen or leaving a second instance in the scene.
TEST_F(ScreenFramework, ANameTakenByAnotherTypeGetsNoSecondScreenAndNoLeftoverCopy) {
    auto* fade = views.AddView<game::FadeView>("Dual", true);
    ASSERT_NE(fade, nullptr);
    EXPECT_EQ(views.AddView<game::GuardInputView>("Dual", true), nullptr);  // the asset has one, the name is taken
    EXPECT_TRUE(t.log.Contains(LogLevel::Error, "Dual"));
    t.Step();
    EXPECT_EQ(CountNamed("Dual"), 1);
    EXPECT_EQ(views.GetView<game::FadeView>("Dual"), fade);
}

TEST_F(ScreenFramework, ADestroyPendingScreenCountsAsDestroyed) {
    UIView* plain = views.AddView<UIView>("PlainView", true);
    // The registry is not told, so its entry now refers to a dying object. Lookups have to treat
    // that entry as empty, and AddView has to replace it, even though no step has run yet.
    t.world.Destroy(&plain->GetGameObject());  // gone with its scene, say, not through the registry
    views.RemoveView(plain, true);             // does nothing
    EXPECT_EQ(views.GetView<UIView>("PlainView"), nullptr);
    UIView* fresh = views.AddView<UIView>("PlainView", true);
    ASSERT_NE(fresh, nullptr);
    EXPECT_NE(fresh, plain);
    EXPECT_EQ(views.ViewNames(), (std::vector<std::string>{"PlainView"}));
}

TEST_F(ScreenFramework, AHiddenScreenLetsTouchesThroughAndItsButtonsHearNothing) {
    GameObject* behind = MakeCanvas(t, "Behind", 0);
    // Fills the whole 540 by 960 screen, so any touch the plain screen lets through lands here.
    MakeImage(t, "BehindImage", behind, {0, 0, 540, 960});
    UIView* plain = views.AddView<UIView>("PlainView", true);
    int runs = 0;
    auto* ok = plain->GetGameObject().GetTransform().Find("OkButton")->GetGameObject().GetComponent<CustomButton>();
    ok->onClickAction = std::make_shared<ButtonAction>([&] { ++runs; }, ButtonSE::OK, 0.5f);
    EXPECT_TRUE(plain->IsShow());
    EXPECT_EQ(HitName({150, 140}), "OkButton");

    plain->Show(false);
    EXPECT_FALSE(plain->IsShow());
    EXPECT_EQ(HitName({150, 140}), "BehindImage");
    // This tap and the next are 1 s apart, beyond the 0.5 s lock-out, so only the hiding can
    // explain a tap that runs nothing.
    TapOkAt(20.0);
    EXPECT_EQ(runs, 0);
    plain->Show(true);
    TapOkAt(21.0);
    EXPECT_EQ(runs, 1);
}

// Each row taps a freshly loaded screen with a new action, so no lock-out carries over between
// rows. A press runs the action only when more than 0.5 s of real time has passed since the last
// press that counted.
TEST_F(ScreenFramework, LockOutTable) {
    // The defaults describe an ordinary tap, so most rows give only the time.
    struct Tap {
        double at;
        bool interactable = true;
        float timeScale = 1.0f;
    };
    struct Case {
        const char* what;
        std::vector<Tap> taps;
        int expectedRuns;
    };
    // Two rows differ in what restarts the wait. A press at 10.0 on a non-interactable button runs
    // nothing but restarts it, so 10.4 is dropped and 10.6 runs: one run. A press at 10.3 inside
    // the wait does not restart it, so 10.6 is measured from 10.0 and runs: two runs. In the
    // start-up row the wait counts from time 0, so 0.3 and 0.5 are dropped and 0.6 runs.
    const Case cases[] = {
        {"0.4 s apart", {{10.0}, {10.4}}, 1},
        {"0.6 s apart", {{10.0}, {10.6}}, 2},
        {"exactly 0.5 s apart", {{10.0}, {10.5}}, 1},
        // Fifteen float frames of 1/30 s add up to a hair over 0.5 s: still exactly the lock-out.
        {"fifteen frames apart at 30 fps", {{10.0}, {10.0 + 15 * static_cast<double>(Time::HEADLESS_FRAME)}}, 1},
        {"sixteen frames apart at 30 fps", {{10.0}, {10.0 + 16 * static_cast<double>(Time::HEADLESS_FRAME)}}, 2},
        {"0.6 s apart at time scale 0", {{10.0, true, 0.0f}, {10.6, true, 0.0f}}, 2},
        {"non-interactable tap restarts the lock-out", {{10.0, false}, {10.4}, {10.6}}, 1},
        {"a tap inside the lock-out changes nothing", {{10.0}, {10.3}, {10.6}}, 2},
        {"first 0.5 s after start-up dropped", {{0.3}, {0.5}, {0.6}}, 1},
    };
    for (const auto& c : cases) {
        UIView* plain = views.AddView<UIView>("PlainView", true);
        auto* ok = plain->GetGameObject().GetTransform().Find("OkButton")->GetGameObject().GetComponent<CustomButton>();
        int runs = 0;
        ok->onClickAction = std::make_shared<ButtonAction>([&] { ++runs; }, ButtonSE::OK, 0.5f);
        for (const Tap& tap : c.taps) {
            ok->interactable = tap.interactable;
            Time::SetTimeScale(tap.timeScale);
            TapOkAt(tap.at);
        }
        EXPECT_EQ(runs, c.expectedRuns) << c.what;
        // Undoes a row that ran at scale 0, since the static scale would otherwise stay for later
        // tests.
        Time::SetTimeScale(1.0f);
        // Without the removal the next AddView would return this same screen. Force is passed so
        // that it goes whatever its managed flag.
        views.RemoveView(plain, true);
        t.Step();
    }
}

TEST_F(ScreenFramework, ButtonActionReadsTheButtonsOwnInteractableAndANewActionForgetsTheLockOut) {
    UIView* plain = views.AddView<UIView>("PlainView", true);
    auto* ok = plain->GetGameObject().GetTransform().Find("OkButton")->GetGameObject().GetComponent<CustomButton>();
    int runs = 0, listeners = 0;
    ok->OnClick.AddListener([&] { ++listeners; });
    ok->onClickAction = std::make_shared<ButtonAction>([&] { ++runs; }, ButtonSE::OK, 0.5f);
    // This switches off interaction for the group only. The button's own flag stays true, and the
    // group still blocks raycasts, so the tap reaches the button.
    plain->canvasGroup->interactable = false;  // still takes touches
    TapOkAt(10.0);
    EXPECT_EQ(listeners, 0);  // the toolkit's click needs the groups' interactable too
    EXPECT_EQ(runs, 1);       // the action reads the button's own setting

    // The time of the last press lives in the action and not in the button, so replacing the
    // action starts with no press remembered.
    ok->onClickAction = std::make_shared<ButtonAction>([&] { ++runs; }, ButtonSE::OK, 0.5f);
    TapOkAt(10.1);  // within 0.5 s of the old action's press, but a fresh action
    EXPECT_EQ(runs, 2);
}

// The screen is built by hand and never passes through AddView, so closing has to work for a view
// that the registry did not load.
TEST_F(ScreenFramework, CloseActionRunsTheCallbackThenRemovesAManagedScreen) {
    GameObject* go = MakeCanvas(t, "Closable", 0);
    go->AddComponent<CanvasGroup>();
    auto* view = go->AddComponent<TestView>();
    view->managedFlag = true;
    bool ran = false;
    auto action = view->CloseAction([&] { ran = true; });
    now = 11.0;
    // The action is called directly, without a button or a tap.
    action->OnAction(true);
    EXPECT_TRUE(ran);
    EXPECT_TRUE(view->IsDestroyed());
}

TEST_F(ScreenFramework, SafeAreaAdjusterAnchorsToTheSafeAreaBeforeItsFirstFrame) {
    Screen::SetSize(1000, 2000);
    // The anchors are the area's edges as fractions of the screen: 100 / 2000 = 0.05 at one end
    // and (100 + 1800) / 2000 = 0.95 at the other, with the full width from 0 to 1.
    Screen::SetSafeArea({0, 100, 1000, 1800});
    GameObject* root = MakeCanvas(t, "Screen", 0);
    GameObject* area = MakeElement(t, "Safe", root, {});
    area->AddComponent<game::UISafeAreaAdjuster>();
    // The cast is unchecked and relies on UI elements having a RectTransform as their transform.
    auto& rect = static_cast<RectTransform&>(area->GetTransform());
    t.Step();
    EXPECT_EQ(rect.AnchorMin(), glm::vec2(0.0f, 0.05f));
    EXPECT_EQ(rect.AnchorMax(), glm::vec2(1.0f, 0.95f));
    // Only the safe area changes here, not the screen size. A new size does cause a refit, as the
    // letterbox test shows.
    Screen::SetSafeArea({0, 0, 1000, 2000});
    t.Step();
    EXPECT_EQ(rect.AnchorMin(), glm::vec2(0.0f, 0.05f));  // not followed afterwards
}

TEST_F(ScreenFramework, SafeAreaAdjusterLetterboxesAWideScreenToTheReferenceShapeAndRefitsOnResize) {
    GameObject* root = MakeCanvas(t, "Screen", 0);
    auto* scaler = root->AddComponent<CanvasScaler>();
    scaler->uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
    GameObject* area = MakeElement(t, "Safe", root, {});
    area->AddComponent<game::UISafeAreaAdjuster>();
    auto& rect = static_cast<RectTransform&>(area->GetTransform());
    struct Case {
        glm::ivec2 screen;
        float minX, maxX;  // anchors; y always spans the whole height here
    };
    // On 1280 by 720 the 405 wide strip is centred, with 437.5 left on each side, so the anchors
    // are about 0.342 and 0.658. A screen of the reference shape or narrower keeps the whole
    // width.
    const Case cases[] = {
        {{1280, 720}, (1280.0f - 405.0f) / 2560.0f, (1280.0f + 405.0f) / 2560.0f},  // 720 * 540 / 960 = 405 wide
        {{540, 960}, 0.0f, 1.0f},
        {{1080, 2400}, 0.0f, 1.0f},  // taller than the reference: the whole width
    };
    // One adjuster goes through the sizes in order, so the second case also shows that the anchors
    // widen again after a letterboxed fit.
    for (const Case& c : cases) {
        Screen::SetSize(c.screen.x, c.screen.y);  // the first frame fits, later frames follow a resize
        t.Step();
        EXPECT_NEAR(rect.AnchorMin().x, c.minX, 1e-5f) << c.screen.x;
        EXPECT_NEAR(rect.AnchorMax().x, c.maxX, 1e-5f) << c.screen.x;
        EXPECT_EQ(rect.AnchorMin().y, 0.0f);
        EXPECT_EQ(rect.AnchorMax().y, 1.0f);
    }
}
