// Every stage-road screen drawn over the title's station, one frame each: each picture its
// asset names exists, and the frame is written to PNG (under $RAILWALK_SHOTS_DIR when set, to
// look at; otherwise a temporary directory).
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <ostream>
#include <string>

#include "engine/assets/Resources.h"
#include "engine/testing/TestWorld.h"
#include "engine/ui/Screen.h"
#include "engine/ui/UIImage.h"
#include "game/GameComponents.h"
#include "game/core/DebugManager.h"
#include "game/core/StageData.h"
#include "game/ui/controls/GamePadView.h"
#include "game/ui/framework/UIViewManager.h"
#include "game/ui/screens/GameView.h"
#include "game/ui/screens/StageFailedView.h"
#include "game/ui/screens/StageResultView.h"
#include "game/ui/screens/StageStartView.h"
#include "game/ui/screens/TitleView.h"
#include "game/ui/screens/TutorialView.h"
#include "tests/support/TestFiles.h"

using engine::testing::TestWorld;
using game::UIViewManager;

namespace {

// Boots the real scene, hides the title screen, puts one screen over it at a chosen moment and
// captures the frame. Each entry of a table gives a name, a function that builds the screen, the
// seconds to run and the frame size, and one parameterised test takes every entry through the same
// steps. The functions run inside the test after the boot, not when the table is built. The screen
// state and the pad's input type are shared between tests, so the fixture sets them again after
// each shot.
std::shared_ptr<game::StageData> Play(int stageId, int hearts, int coins) {
    auto data = std::make_shared<game::StageData>();
    data->masterStageId = stageId;
    data->heartNum = hearts;
    data->coins = coins;
    return data;
}

// The view that show returns is the one whose images are looked up. Views it adds underneath, such
// as the in-game display, are drawn but not checked.
struct Shot {
    const char* name;
    std::function<game::UIView*()> show;  // adds the screen and brings it to the moment shown
    float settle;                         // seconds to run before the frame is taken
    glm::ivec2 size{540, 960};
};

void PrintTo(const Shot& s, std::ostream* os) { *os << s.name; }

template <typename T>
T* Add(const char* name) {
    return UIViewManager::Instance().AddView<T>(name, true);
}

game::UIView* Pad(game::GameInputType type) {
    game::DebugManager::Instance().GameInputType = type;  // read by the pad's first frame
    auto* pad = Add<game::GamePadView>("GamePadView");
    pad->Show(true);
    pad->ShowButton(true);
    return pad;
}

// The values are set after Init, which fills the display from the play data. SubHeart takes one of
// the three hearts through an animation, and the 0.7 s of the in-game shots lets it end before the
// frame is taken.
game::UIView* InGame() {
    auto* view = Add<game::GameView>("GameView");
    view->Init(Play(4, 3, 0));
    view->SetTimer(57);
    view->SetCoin(3);
    view->SubHeart();
    return view;
}

const Shot SHOTS[] = {
    {"tutorial_first_page", [] {
         auto* view = Add<game::TutorialView>("TutorialView");
         view->Init("how_to_play_1", nullptr);
         view->Show(true);
         return static_cast<game::UIView*>(view);
     }, 0.2f},
    {"tutorial_last_page", [] {
         auto* view = Add<game::TutorialView>("TutorialView");
         view->Init("how_to_play_2", nullptr);
         // Runs the button's action directly, without a tap, to turn to the second page. This
         // group has two pages, so that is the last one.
         view->nextButton->onClickAction->OnAction(true);
         view->Show(true);
         return static_cast<game::UIView*>(view);
     }, 1.0f},
    {"intro_started", [] {
         InGame();
         auto* view = Add<game::StageStartView>("StageStartView");
         // The start comes about 2.3 s after Init and the intro has closed by about 3.6 s, so a
         // frame at 2.5 s catches the start text while the screen is still open.
         view->Init(Play(4, 3, 0), nullptr);
         return static_cast<game::UIView*>(view);
     }, 2.5f},
    {"in_game_one_button", [] { InGame(); return Pad(game::GameInputType::OneButton); }, 0.7f},
    {"in_game_stick", [] { InGame(); return Pad(game::GameInputType::Stick); }, 0.7f},
    {"in_game_cross", [] { InGame(); return Pad(game::GameInputType::Cross); }, 0.7f},
    {"in_game_landscape", [] { InGame(); return Pad(game::GameInputType::OneButton); }, 0.7f, {1280, 720}},
    {"result_counted", [] {
         auto* game = InGame();
         // InGame returns the base type, hence the cast back to reach the goal mode.
         static_cast<game::GameView*>(game)->SetGoalMode();
         auto* view = Add<game::StageResultView>("StageResultView");
         // With 2 hearts the coins start counting at 1.6 s and the next button shows at 2.6 s, so
         // by 3.5 s everything is on the screen.
         view->Init(Play(4, 2, 7), nullptr);
         view->Show(true);
         view->Play();
         return static_cast<game::UIView*>(view);
     }, 3.5f},
    {"failed", [] {
         InGame();
         auto* view = Add<game::StageFailedView>("StageFailedView");
         view->Show(true);
         view->Init(nullptr);
         return static_cast<game::UIView*>(view);
     }, 0.2f},
};

class StageScreenPictures : public ::testing::TestWithParam<Shot> {
protected:
    // Reset before and after, so that no shot starts with or leaves behind another one's screen
    // state.
    void SetUp() override { engine::Screen::Reset(); }
    void TearDown() override {
        engine::Screen::Reset();
        // The pad shots change this shared setting, and a later test would otherwise start with
        // the stick or the cross.
        game::DebugManager::Instance().GameInputType = game::GameInputType::OneButton;
    }
    test::SaveSandbox sandbox;
};

TEST_P(StageScreenPictures, DrawsWithEveryPictureItNames) {
    game::RegisterGameComponents();
    TestWorld t;
    // Rendering is set up before the scene loads. Where it can't be, the test is skipped and
    // doesn't fail.
    if (!t.EnableRendering(GetParam().size.x, GetParam().size.y, TestWorld::Drawing::OnCapture)) GTEST_SKIP() << "no offscreen GL here";
    ASSERT_NE(t.world.LoadSceneNow("Boot"), nullptr);
    t.StepSeconds(1.5f);
    // The title view may be absent, in which case there is nothing to hide.
    if (auto* title = UIViewManager::Instance().GetView<game::TitleView>("TitleView")) title->Show(false);
    game::UIView* view = GetParam().show();
    ASSERT_NE(view, nullptr);
    t.StepSeconds(GetParam().settle);

    for (engine::UIImage* image : view->GetGameObject().GetComponentsInChildren<engine::UIImage>(true))
        if (!image->sprite.empty())
            EXPECT_NE(engine::Resources::LoadPicture(image->sprite), nullptr) << image->GetGameObject().name << ": " << image->sprite;
    const char* dir = std::getenv("RAILWALK_SHOTS_DIR");
    // With the variable set to "shots", the stick frame goes to shots/in_game_stick.png. TempDir
    // brings its own trailing separator, so none is added for it.
    std::string path = (dir ? std::string(dir) + "/" : ::testing::TempDir()) + GetParam().name + ".png";
    EXPECT_TRUE(t.CaptureFrame(path)) << path;
    // Counts from the start of the world, so an error logged during the boot fails the shot too.
    EXPECT_EQ(t.log.Count(engine::LogLevel::Error), 0);
}

// The shot's name becomes both the test's name and the PNG's, so it must be unique and use only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Screens, StageScreenPictures, ::testing::ValuesIn(SHOTS),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
