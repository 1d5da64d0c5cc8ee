// The road from start-up to the title, played through the real boot scene and screen assets
// with taps at the centres of the UI objects: the title's stage name on fresh and stored
// saves, the stage list, settings with the licence popup and the two web pages, and the
// debug launcher's menu and monitor overlay, and the layout in windows of other shapes.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <sstream>

#include "engine/assets/Resources.h"
#include "engine/camera/Camera.h"
#include "engine/platform/Browser.h"
#include "engine/platform/DeviceInfo.h"
#include "engine/testing/TestWorld.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "game/GameComponents.h"
#include "game/core/DebugManager.h"
#include "game/core/GameSceneSettings.h"
#include "game/core/data/GameDataManager.h"
#include "game/core/master/MasterManager.h"
#include "game/presentation/background/FullScreenQuad.h"
#include "game/presentation/camera/CameraManager.h"
#include "game/scenes/GameSceneManager.h"
#include "game/ui/debug/DebugLauncherView.h"
#include "game/ui/debug/DebugMenuView.h"
#include "game/ui/framework/UIViewManager.h"
#include "game/ui/overlays/ToastView.h"
#include "game/ui/screens/PopupView.h"
#include "game/ui/screens/SettingsView.h"
#include "game/ui/screens/StageListView.h"
#include "game/ui/screens/TitleView.h"
#include "sdk/SocialSdk.h"
#include "tests/engine/ui/UITestSupport.h"
#include "tests/support/TestFiles.h"

using engine::GameObject;
using engine::testing::TestWorld;
using game::UIViewManager;
using uitest::FindNamed;

namespace {

// Each test starts the game from its Boot scene in a TestWorld and then uses it as a player would.
// Tap finds an object by name, turns its laid-out rectangle into a screen point and hands that to
// the EventSystem; View then fetches the screen to check from the UIViewManager. Boot has to run
// before the first Tap, since it brings up the title. Two parameterised fixtures build on this
// one, writing a save or setting the window size before Boot. Window, build flag, control scheme
// and social SDK are process-wide, so whatever a test changes there is put back.
class TitleFlow : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Screen::Reset();
        game::RegisterGameComponents();
        game::DebugLauncherView::developmentBuild = true;  // the launcher's tests run in any build
    }
    void TearDown() override {
        engine::Screen::Reset();
        // The flag is static and outlives the fixture, so it returns to the value the build was
        // configured with, also after the test that sets it to false in its body.
        game::DebugLauncherView::developmentBuild = RAILWALK_DEVELOPMENT != 0;
    }

    // Loads the boot scene and plays until the title has faded in.
    void Boot() {
        // The ASSERT macros need a function returning void, and a failure here returns from Boot
        // only, not from the test that called it.
        ASSERT_NE(t.world.LoadSceneNow("Boot"), nullptr);
        t.StepSeconds(1.5f);
        ASSERT_NE(Title(), nullptr);
        ASSERT_TRUE(Title()->IsShow());
    }

    template <typename T>
    T* View(const std::string& name) {
        return UIViewManager::Instance().GetView<T>(name);
    }
    game::TitleView* Title() { return View<game::TitleView>("TitleView"); }

    // A tap at the centre of the named object of a screen (or of the title scene), then a
    // little more than the buttons' lock-out of real time.
    void Tap(GameObject& within, const std::string& name) {
        GameObject* target = FindNamed(within, name);
        ASSERT_NE(target, nullptr) << name;
        // The rectangle is read between frames, so layouts are brought up to date first; a screen
        // that has just opened could otherwise give an old position and the tap would miss.
        engine::Canvas::UpdateAllLayouts();
        // The cast is unchecked: the name must belong to a UI object, whose transform is a
        // RectTransform.
        engine::Rect r = static_cast<engine::RectTransform&>(target->GetTransform()).WorldRect();
        // A rectangle at (100, 200) of 40 by 20 is tapped at (120, 210).
        engine::EventSystem::Current()->Tap({r.x + r.width * 0.5f, r.y + r.height * 0.5f});
        // The checks right after a Tap also count on this time for screens to open and close.
        t.StepSeconds(0.6f);
    }
    // Takes the result of View directly, so a screen that was not made is reported under the
    // button's name instead of being dereferenced.
    void Tap(game::UIView* view, const std::string& name) {
        ASSERT_NE(view, nullptr) << name;
        Tap(view->GetGameObject(), name);
    }

    static std::string Text(const engine::Handle<game::UIText>& text) { return text.Get() ? text->text : "<none>"; }
    // The name the stage table gives a stage (the tables are loaded by the boot).
    static std::string StageName(int id) { return game::Master::MasterManager::Instance().Stage().Get(id)->stageName; }

    TestWorld t;
    // gtest builds a new fixture for each test, so the fresh-start test does not meet a save left
    // by the stored-stage tests.
    test::SaveSandbox sandbox;
};

TEST_F(TitleFlow, AFreshStartReachesTheTitleWithStageOneAndCreatesTheTwoEmptySaveFiles) {
    Boot();
    game::TitleView* title = Title();
    EXPECT_EQ(Text(title->stageNameText), StageName(1));
    EXPECT_EQ(Text(title->versionText), "ver" + engine::DeviceInfo::Current().AppVersion());
    for (const char* file : {"PlayerData", "SettingsData"}) {
        ASSERT_TRUE(std::filesystem::exists(sandbox.File(file))) << file;
        // The files must exist and hold zero bytes: booting creates them, but no progress or
        // setting has been stored yet.
        EXPECT_EQ(std::filesystem::file_size(sandbox.File(file)), 0u) << file;
    }

    auto* manager = game::GameSceneManager::Instance();
    ASSERT_NE(manager, nullptr);
    EXPECT_TRUE(manager->IsReady());
    // The game's scene object is called "TitleScene", while the loaded world scene checked below
    // is called "Title".
    EXPECT_EQ(manager->CurrentScene()->Name(), "TitleScene");
    EXPECT_FALSE(manager->GetFadeView()->GetGameObject().ActiveSelf());
    // The title scene is loaded with its own camera manager and real camera; its editing
    // camera is off and the background follows the real camera.
    ASSERT_NE(t.world.GetScene("Title"), nullptr);
    EXPECT_FALSE(game::GameSceneSettings::Instance()->cam->ActiveSelf());
    auto* cameras = game::CameraManager::Instance();
    ASSERT_NE(cameras, nullptr);
    EXPECT_EQ(cameras->GetGameObject().GetScene()->Name(), "Title");
    EXPECT_EQ(cameras->GetCurrentVirtualCameraSet()->GetGameObject().name, "TitleCameraSet");
    // The main camera, the camera manager's camera and the background's camera must all be the
    // same object, so these checks compare pointers.
    EXPECT_EQ(engine::Camera::Main(), cameras->RefCamera());
    EXPECT_EQ(engine::Camera::Main()->GetGameObject().tag, "MainCamera");
    EXPECT_EQ(game::FullScreenQuad::FullScreenQuad::Instance()->cam.Get(), engine::Camera::Main());
    // Catches errors logged on the way that still let the title come up.
    EXPECT_EQ(t.log.Count(engine::LogLevel::Error), 0);
}

// A scene with nothing of its own, to leave the title for.
class EmptyScene : public game::BaseScene {
public:
    std::string Name() const override { return "EmptyScene"; }
};

TEST_F(TitleFlow, LeavingTheTitleUnloadsItsSceneAndDestroysItsScreensButKeepsTheOverlays) {
    Boot();
    // Opening the settings first adds a second screen, so the test covers screens opened from the
    // title as well as the title itself.
    Tap(Title(), "SettingsButton");
    ASSERT_NE(View<game::SettingsView>("SettingsView"), nullptr);
    auto* manager = game::GameSceneManager::Instance();
    manager->ChangeScene(std::make_unique<EmptyScene>(), false);
    t.StepSeconds(1.0f);
    EXPECT_EQ(manager->CurrentScene()->Name(), "EmptyScene");
    EXPECT_EQ(t.world.GetScene("Title"), nullptr);
    EXPECT_EQ(game::CameraManager::Instance(), nullptr);  // it went with its scene
    // The whole list is compared, order included, so one screen left over from the title is enough
    // to fail.
    EXPECT_EQ(UIViewManager::Instance().ViewNames(), (std::vector<std::string>{"FadeView", "GuardInputView"}));
    // Leaving the registry is not the same as being destroyed, so the objects are looked up in the
    // world as well.
    EXPECT_EQ(t.world.Find("TitleView"), nullptr);
    EXPECT_EQ(t.world.Find("SettingsView"), nullptr);
    EXPECT_FALSE(manager->GetFadeView()->GetGameObject().ActiveSelf());
    EXPECT_EQ(t.log.Count(engine::LogLevel::Error), 0);
}

TEST_F(TitleFlow, TheSocialSdkReportsActivationAndItsHideGameHoldsGameTime) {
    auto owned = std::make_unique<sdk::DesktopSocialSdk>();
    // Replace takes over the ownership, so a plain pointer is kept for reading the counter and
    // calling HideGame.
    sdk::DesktopSocialSdk* social = owned.get();
    // Installed before Boot, because the one activation counted below is reported while the game
    // starts.
    sdk::SocialSdk::Replace(std::move(owned));
    Boot();
    EXPECT_EQ(social->activations, 1);
    // Mind the argument: false stops game time, and true lets it run again.
    social->HideGame(false);
    EXPECT_EQ(engine::Time::TimeScale(), 0.0f);
    const double held = engine::Time::TimeSinceStart();
    // At 30 frames a second these steps would add one second of game time, but with a scale of 0
    // the clock must not move at all.
    t.Step(30);
    EXPECT_EQ(engine::Time::TimeSinceStart(), held);
    social->HideGame(true);
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
    // Takes this test's SDK out again so that later tests do not meet it; the pointer kept above
    // must not be used after this.
    sdk::SocialSdk::Replace(nullptr);
}

struct StoredStage {
    int storedId;
    int shownId;  // the stage whose name the title shows; 0: none
};

// gtest finds this by argument-dependent lookup, so it has to stay in the namespace of
// StoredStage; without it a failing case would be printed as raw bytes.
void PrintTo(const StoredStage& s, std::ostream* os) { *os << "stored id " << s.storedId; }

class TitleFlowWithSave : public TitleFlow, public ::testing::WithParamInterface<StoredStage> {};

TEST_P(TitleFlowWithSave, TheTitleShowsTheStoredCurrentStage) {
    // The save goes through the game's own data manager and is complete before Boot, so the title
    // finds it when it first shows.
    game::GameDataManager::Instance().Init();
    game::GameDataManager::Instance().PlayerData().Progress(GetParam().storedId);
    game::GameDataManager::Instance().PlayerData().Save();
    Boot();
    // StageName is called only for a shown id other than 0. Stored id 0 expects the name of stage
    // 1, while stored id 99 has shown id 0 and expects an empty text.
    EXPECT_EQ(Text(Title()->stageNameText), GetParam().shownId ? StageName(GetParam().shownId) : "");
}

// 0 and below play stage 1; an id the table lacks (an old save) shows no name.
INSTANTIATE_TEST_SUITE_P(Saves, TitleFlowWithSave,
                         ::testing::Values(StoredStage{3, 3}, StoredStage{8, 8}, StoredStage{0, 1}, StoredStage{99, 0}));

TEST_F(TitleFlow, TheStageListShowsOnlyStageOneHighestIdFirstAndOneSetOfRowsAfterReopening) {
    Boot();
    // The second round is there for reopening: rows kept from the first would double the ids and
    // the children of the container.
    for (int opening = 0; opening < 2; ++opening) {
        Tap(Title(), "StageListButton");
        auto* list = View<game::StageListView>("StageListView");
        ASSERT_NE(list, nullptr);
        EXPECT_TRUE(list->IsShow());
        EXPECT_FALSE(Title()->IsShow());

        std::vector<int> ids;
        std::vector<std::string> visible;
        for (const auto& item : list->Items()) {
            ASSERT_NE(item.Get(), nullptr);
            // Hidden rows count here too, while visible takes the active ones only; the list holds
            // a row for each stage but shows just one.
            ids.push_back(item->MasterStageId());
            if (item->GetGameObject().ActiveSelf()) visible.push_back(Text(item->stageName));
        }
        std::vector<int> tableIds;
        for (const auto& row : game::Master::MasterManager::Instance().Stage().GetAll()) tableIds.push_back(row->id);
        // Sorting through reverse iterators gives descending order: 1, 2, 3 becomes 3, 2, 1.
        std::sort(tableIds.rbegin(), tableIds.rend());
        EXPECT_EQ(ids, tableIds) << opening;
        EXPECT_EQ(visible, (std::vector<std::string>{StageName(1)})) << opening;
        // The previous opening's rows are gone after the frame: one row per stage.
        EXPECT_EQ(list->container->Children().size(), tableIds.size()) << opening;

        Tap(list, "CloseButton");
        EXPECT_FALSE(list->IsShow());
        EXPECT_TRUE(Title()->IsShow());
    }
}

TEST_F(TitleFlow, SettingsOpenTheLicencePopupAndTheTwoWebPages) {
    Boot();
    // Has to exist before the web buttons are tapped; it collects the addresses that Urls()
    // returns below.
    engine::Browser::Recorder browser;
    Tap(Title(), "SettingsButton");
    auto* settings = View<game::SettingsView>("SettingsView");
    ASSERT_NE(settings, nullptr);
    EXPECT_TRUE(settings->IsShow());
    EXPECT_FALSE(Title()->IsShow());

    Tap(settings, "License");
    auto* popup = View<game::PopupView>("PopupView");
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->IsShow());
    EXPECT_EQ(Text(popup->titleText), "License");
    // The file is read here separately from the popup, so the shown text is compared with the
    // asset itself.
    std::ifstream file(engine::Resources::PathFor("License/license", ".txt"));
    std::stringstream licence;
    licence << file.rdbuf();
    EXPECT_EQ(Text(popup->contentText), licence.str());
    // If the file could not be opened, both texts might be empty and still be equal; searching for
    // each notice rules that out and names the one that is missing.
    for (const char* notice : {"Railwalk developers", "Sam Lantinga", "Intel Corporation", "Mikko Mononen", "Niels Lohmann",
                               "Apache License", "Sean Barrett", "G-Truc Creation", "SIL OPEN FONT LICENSE"})
        EXPECT_NE(licence.str().find(notice), std::string::npos) << notice;
    // This popup has a single answer: the no button is switched off and OK sits at x 0 from its
    // anchor.
    EXPECT_FALSE(popup->noButton->GetGameObject().ActiveSelf());
    EXPECT_EQ(popup->okButton->RectTransform()->AnchoredPosition().x, 0.0f);

    Tap(popup, "OkButton");
    EXPECT_FALSE(popup->IsShow());
    EXPECT_TRUE(settings->IsShow());

    Tap(settings, "PrivacyPolicy");
    Tap(settings, "Terms");
    const std::string site = RAILWALK_TEST_WEBSITE_URL;
    // Comparing the full list also proves the order and that no other page was opened, by the
    // licence button for instance.
    EXPECT_EQ(browser.Urls(), (std::vector<std::string>{site + "/privacy_policy_en", site + "/appterms_en"}));

    Tap(settings, "CloseButton");
    EXPECT_FALSE(settings->IsShow());
    EXPECT_TRUE(Title()->IsShow());
}

TEST_F(TitleFlow, TheDebugMenuCyclesTheControlSchemeWithToasts) {
    // The scheme lives in a singleton that outlasts the test world, so the start of the cycle is
    // set here and put back at the end.
    game::DebugManager::Instance().GameInputType = game::GameInputType::OneButton;
    Boot();
    GameObject* launcher = t.world.Find("DebugLauncherView");
    ASSERT_NE(launcher, nullptr);
    Tap(*launcher, "DebugButton");
    auto* menu = View<game::DebugMenuView>("DebugMenuView");
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(menu->IsShow());
    EXPECT_EQ(Text(menu->inputTypeText), "OneButton");

    struct Step {
        game::GameInputType type;
        const char* label;
        const char* toast;
    };
    // The cycle from OneButton is Stick, Cross and back to OneButton, so three taps cover every
    // change once.
    const Step steps[] = {{game::GameInputType::Stick, "Stick", "StickController Stick"},
                          {game::GameInputType::Cross, "CrossButton", "StickController Cross"},
                          {game::GameInputType::OneButton, "OneButton", "StickController OneButton"}};
    std::vector<std::string> toasts;
    for (const Step& step : steps) {
        Tap(menu, "InputTypeButton");
        EXPECT_EQ(game::DebugManager::Instance().GameInputType, step.type);
        EXPECT_EQ(Text(menu->inputTypeText), step.label);
    }
    auto* toast = View<game::ToastView>("ToastView");
    ASSERT_NE(toast, nullptr);
    // Read only after the three taps: each toast must have its own slot, in order of appearance,
    // and the list must hold exactly three slots.
    for (const auto& slot : toast->textList) toasts.push_back(Text(slot.uiToast->uiText));
    EXPECT_EQ(toasts, (std::vector<std::string>{"StickController Stick", "StickController Cross", "StickController OneButton"}));

    Tap(menu, "CloseButton");
    EXPECT_FALSE(menu->IsShow());
    // Changed while the menu is closed, so the label is right only if the menu reads the scheme
    // again on opening.
    game::DebugManager::Instance().GameInputType = game::GameInputType::Cross;
    Tap(*launcher, "DebugButton");
    EXPECT_EQ(View<game::DebugMenuView>("DebugMenuView"), menu);  // the registered screen again
    EXPECT_EQ(Text(menu->inputTypeText), "CrossButton");
    game::DebugManager::Instance().GameInputType = game::GameInputType::OneButton;
}

// The launcher shows in a development build (the test presets') and not in a player's build.
TEST_F(TitleFlow, TheDebugLauncherShowsInADevelopmentBuild) {
    Boot();
    GameObject* launcher = t.world.Find("DebugLauncherView");
    ASSERT_NE(launcher, nullptr);
    EXPECT_TRUE(launcher->ActiveInHierarchy());
}

TEST_F(TitleFlow, APlayersBuildHasNoDebugLauncherOnTheTitle) {
    // SetUp has switched the flag on, so it is turned off before the title comes up.
    game::DebugLauncherView::developmentBuild = false;
    Boot();
    GameObject* launcher = t.world.Find("DebugLauncherView");
    // Passes if there is no launcher at all, or if it is inactive by itself or through a parent.
    EXPECT_TRUE(launcher == nullptr || !launcher->ActiveInHierarchy());
    EXPECT_TRUE(Title()->IsShow());
}

TEST_F(TitleFlow, ThePerformanceButtonMakesTheMonitorOverlayThenHidesAndShowsIt) {
    Boot();
    GameObject* launcherObject = t.world.Find("DebugLauncherView");
    ASSERT_NE(launcherObject, nullptr);
    auto* launcher = launcherObject->GetComponent<game::DebugLauncherView>();
    // The overlay does not exist until the first tap on the button.
    EXPECT_EQ(launcher->PerformanceIndicator(), nullptr);

    Tap(*launcherObject, "PerformanceButton");
    GameObject* overlay = launcher->PerformanceIndicator();
    ASSERT_NE(overlay, nullptr);
    EXPECT_TRUE(overlay->ActiveSelf());
    EXPECT_EQ(overlay->Parent(), nullptr);  // a top-level object of the title scene
    auto* monitorText = FindNamed(*overlay, "Text")->GetComponent<game::UIText>();
    // A test frame lasts 1/30 s, which is 33.3 ms, so the monitor's figures are known in advance.
    EXPECT_NE(monitorText->text.find("30.0 FPS  33.3 ms"), std::string::npos) << monitorText->text;
    EXPECT_NE(monitorText->text.find("MB"), std::string::npos);

    Tap(*launcherObject, "PerformanceButton");
    EXPECT_FALSE(overlay->ActiveSelf());
    Tap(*launcherObject, "PerformanceButton");
    EXPECT_TRUE(overlay->ActiveSelf());
    // The same pointer after three taps shows that the later ones only switched the overlay off
    // and on, without making another.
    EXPECT_EQ(launcher->PerformanceIndicator(), overlay);
}

struct WindowSize {
    int width, height;
};

void PrintTo(const WindowSize& s, std::ostream* os) { *os << s.width << "x" << s.height; }

class TitleFlowAtSize : public TitleFlow, public ::testing::WithParamInterface<WindowSize> {
protected:
    // A missing object gives an empty rectangle. OnScreen refuses it but Overlap sees no overlap,
    // so the test also passes both compared names to OnScreen.
    static engine::Rect RectOf(GameObject& within, const std::string& name) {
        GameObject* target = FindNamed(within, name);
        if (!target) return {};
        engine::Canvas::UpdateAllLayouts();
        return static_cast<engine::RectTransform&>(target->GetTransform()).WorldRect();
    }
    static bool OnScreen(const engine::Rect& r) {
        glm::vec2 screen = engine::Screen::Size();
        // Half a pixel is allowed for rounding: in a window 1280 wide, a right edge at 1280.4
        // passes and one at 1280.6 fails.
        return r.width > 0 && r.x >= -0.5f && r.y >= -0.5f && r.XMax() <= screen.x + 0.5f && r.YMax() <= screen.y + 0.5f;
    }
    static bool Overlap(const engine::Rect& a, const engine::Rect& b) {
        engine::Rect o = engine::Rect::Intersect(a, b);
        // Rectangles that only share an edge do not overlap: one from x 0 to 100 and one starting
        // at 100 meet in a strip of width 0.
        return o.width > 0 && o.height > 0;
    }
};

// Portrait layouts keep their shape in any window: in landscape they are letterboxed, on a tall
// phone they gain height; the logo and the stage card never meet and the popup's OK stays on screen.
TEST_P(TitleFlowAtSize, NothingGoesOffScreenOrOverlaps) {
    // Set before Boot so that the screens come up at this size; the fixture resets it afterwards.
    engine::Screen::SetSize(GetParam().width, GetParam().height);
    Boot();
    GameObject& title = Title()->GetGameObject();
    EXPECT_FALSE(Overlap(RectOf(title, "TitleImage"), RectOf(title, "StageCard")));
    for (const char* name : {"TitleImage", "StageCard", "PlayButton", "StageListButton", "SettingsButton", "Version"})
        EXPECT_TRUE(OnScreen(RectOf(title, name))) << name;

    // The popup is reached by real taps, so the buttons must also react where they are drawn at
    // each size.
    Tap(Title(), "SettingsButton");
    Tap(View<game::SettingsView>("SettingsView"), "License");
    auto* popup = View<game::PopupView>("PopupView");
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(OnScreen(RectOf(popup->GetGameObject(), "Panel")));
    EXPECT_TRUE(OnScreen(RectOf(popup->GetGameObject(), "OkButton")));
    Tap(popup, "OkButton");
    EXPECT_FALSE(popup->IsShow());
}

// Two landscape windows (16:9 and 20:9), two portrait ones (9:16 and the taller 9:20) and a
// square.
INSTANTIATE_TEST_SUITE_P(Windows, TitleFlowAtSize,
                         ::testing::Values(WindowSize{1280, 720}, WindowSize{2400, 1080}, WindowSize{540, 960},
                                           WindowSize{1080, 2400}, WindowSize{800, 800}));

}  // namespace
