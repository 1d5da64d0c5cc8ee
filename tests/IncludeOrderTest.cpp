// The include order: every #include under engine/, sdk/ and game/ against the declared order of
// the trees (engine below sdk below game) and of the folders inside engine/ and game/
// (docs/layers.md). The engine tolerates nothing; the game tolerates the listed includes of
// today while its folders are being put in order, and the list can only shrink.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "tests/support/IncludeOrder.h"

using test::CheckIncludes;
using test::FolderOrder;
using test::IncludeLine;
using test::IncludeRules;
using test::ToleratedInclude;

namespace {

// Lowest first. The object model (core with assets, routine and tween) is one layer: a
// component starts routines and tweens, a world loads scenes. Physics, navigation and
// animation each stand on it alone. The top-level files join the layers; the test tooling
// builds a whole world from all of them.
const FolderOrder ENGINE_ORDER{"engine",
                               {{.folders = {"core", "assets", "routine", "tween"}, .oneLayer = true},
                                {{"platform"}},
                                {{"input"}},
                                {{"render"}},
                                {{"camera"}},
                                {{"ui"}},
                                {.folders = {"physics", "nav", "animation"}, .onFirstLayerAlone = true},
                                {{""}},
                                {{"testing"}}}};

// core holds the singletons, save, master tables, progress data, services and StageData
// (which still sits in scenes/: the includes of it below are listed as against the order).
const FolderOrder GAME_ORDER{"game",
                             {{{"core"}},
                              {{"input"}},
                              {{"animation"}},
                              {{"presentation"}},
                              {{"characters"}},
                              {{"stage"}},
                              {{"ui"}},
                              {{"scenes"}},
                              {{""}}}};

// Today's game includes against the order. Each one must still be there and still be against
// the order: mend one, strike it here.
const std::set<ToleratedInclude> TOLERATED_GAME_INCLUDES = {
    {"game/characters/LoopNPC.h", "game/stage/NPCLoopPointList.h"},
    {"game/characters/NavCharacter.cpp", "game/scenes/StageData.h"},
    {"game/characters/PlayableCharacter.cpp", "game/stage/GameRuleManager.h"},
    {"game/characters/PlayableCharacter.cpp", "game/stage/Item.h"},
    {"game/characters/PlayableCharacter.cpp", "game/stage/StageManager.h"},
    {"game/ui/screens/GameView.cpp", "game/scenes/GameSceneManager.h"},
    {"game/ui/screens/GameView.cpp", "game/scenes/TitleScene.h"},
    {"game/ui/screens/GameView.h", "game/scenes/StageData.h"},
    {"game/ui/screens/StageListItem.cpp", "game/scenes/GameScene.h"},
    {"game/ui/screens/StageListItem.cpp", "game/scenes/GameSceneManager.h"},
    {"game/ui/screens/StageResultView.h", "game/scenes/StageData.h"},
    {"game/ui/screens/StageStartView.h", "game/scenes/StageData.h"},
    // The registration list knows every folder; it is to move to the top of game/.
    {"game/core/GameComponents.cpp", "game/animation/AnimationListPlayer.h"},
    {"game/core/GameComponents.cpp", "game/animation/Test.h"},
    {"game/core/GameComponents.cpp", "game/characters/CharacterAnimationEventReceiver.h"},
    {"game/core/GameComponents.cpp", "game/characters/DemoNPC.h"},
    {"game/core/GameComponents.cpp", "game/characters/LoopNPC.h"},
    {"game/core/GameComponents.cpp", "game/characters/PlayableCharacter.h"},
    {"game/core/GameComponents.cpp", "game/characters/RigidCharacter.h"},
    {"game/core/GameComponents.cpp", "game/characters/WanderNPC.h"},
    {"game/core/GameComponents.cpp", "game/presentation/background/FullScreenQuad.h"},
    {"game/core/GameComponents.cpp", "game/presentation/camera/CameraManager.h"},
    {"game/core/GameComponents.cpp", "game/presentation/camera/VirtualCameraSet.h"},
    {"game/core/GameComponents.cpp", "game/presentation/effects/Effect.h"},
    {"game/core/GameComponents.cpp", "game/presentation/effects/EffectFootSmoke.h"},
    {"game/core/GameComponents.cpp", "game/presentation/effects/EffectManager.h"},
    {"game/core/GameComponents.cpp", "game/presentation/effects/EffectParticle.h"},
    {"game/core/GameComponents.cpp", "game/scenes/GameSceneManager.h"},
    {"game/core/GameComponents.cpp", "game/stage/BanTurnArea.h"},
    {"game/core/GameComponents.cpp", "game/stage/DangerArea.h"},
    {"game/core/GameComponents.cpp", "game/stage/GameRuleManager.h"},
    {"game/core/GameComponents.cpp", "game/stage/Gate.h"},
    {"game/core/GameComponents.cpp", "game/stage/Goal.h"},
    {"game/core/GameComponents.cpp", "game/stage/Item.h"},
    {"game/core/GameComponents.cpp", "game/stage/ItemCompleteManager.h"},
    {"game/core/GameComponents.cpp", "game/stage/NPCLoopPointList.h"},
    {"game/core/GameComponents.cpp", "game/stage/PlayerShowMarker.h"},
    {"game/core/GameComponents.cpp", "game/stage/RootMotionScript.h"},
    {"game/core/GameComponents.cpp", "game/stage/SimpleWater.h"},
    {"game/core/GameComponents.cpp", "game/stage/SpeedUpArea.h"},
    {"game/core/GameComponents.cpp", "game/stage/StageManager.h"},
    {"game/core/GameComponents.cpp", "game/stage/StepOffTrainStage.h"},
    {"game/core/GameComponents.cpp", "game/stage/TimelineManager.h"},
    {"game/core/GameComponents.cpp", "game/stage/Train.h"},
    {"game/core/GameComponents.cpp", "game/stage/TrainDoorMarker.h"},
    {"game/core/GameComponents.cpp", "game/stage/TrainRideMarker.h"},
    {"game/core/GameComponents.cpp", "game/stage/TrainStepOffMarker.h"},
    {"game/core/GameComponents.cpp", "game/ui/controls/GamePadView.h"},
    {"game/core/GameComponents.cpp", "game/ui/controls/InputPanel.h"},
    {"game/core/GameComponents.cpp", "game/ui/controls/OnScreenButtonCustom.h"},
    {"game/core/GameComponents.cpp", "game/ui/controls/OnScreenStickCustom.h"},
    {"game/core/GameComponents.cpp", "game/ui/controls/UIGameStick.h"},
    {"game/core/GameComponents.cpp", "game/ui/debug/DebugLauncherView.h"},
    {"game/core/GameComponents.cpp", "game/ui/debug/DebugMenuView.h"},
    {"game/core/GameComponents.cpp", "game/ui/debug/PerformanceMonitor.h"},
    {"game/core/GameComponents.cpp", "game/ui/framework/CustomButton.h"},
    {"game/core/GameComponents.cpp", "game/ui/framework/UIRaycast.h"},
    {"game/core/GameComponents.cpp", "game/ui/framework/UISafeAreaAdjuster.h"},
    {"game/core/GameComponents.cpp", "game/ui/framework/UIText.h"},
    {"game/core/GameComponents.cpp", "game/ui/framework/UIView.h"},
    {"game/core/GameComponents.cpp", "game/ui/overlays/FadeView.h"},
    {"game/core/GameComponents.cpp", "game/ui/overlays/GuardInputView.h"},
    {"game/core/GameComponents.cpp", "game/ui/overlays/ToastView.h"},
    {"game/core/GameComponents.cpp", "game/ui/overlays/UIToast.h"},
    {"game/core/GameComponents.cpp", "game/ui/screens/GameView.h"},
    {"game/core/GameComponents.cpp", "game/ui/screens/PopupView.h"},
    {"game/core/GameComponents.cpp", "game/ui/screens/SettingsLicense.h"},
    {"game/core/GameComponents.cpp", "game/ui/screens/SettingsPrivacyPolicy.h"},
    {"game/core/GameComponents.cpp", "game/ui/screens/SettingsTerms.h"},
    {"game/core/GameComponents.cpp", "game/ui/screens/SettingsView.h"},
    {"game/core/GameComponents.cpp", "game/ui/screens/StageFailedView.h"},
    {"game/core/GameComponents.cpp", "game/ui/screens/StageListItem.h"},
    {"game/core/GameComponents.cpp", "game/ui/screens/StageListView.h"},
    {"game/core/GameComponents.cpp", "game/ui/screens/StageResultView.h"},
    {"game/core/GameComponents.cpp", "game/ui/screens/StageStartView.h"},
    {"game/core/GameComponents.cpp", "game/ui/screens/TitleView.h"},
    {"game/core/GameComponents.cpp", "game/ui/screens/TutorialView.h"},
    {"game/core/GameComponents.cpp", "game/ui/widgets/CoinWidget.h"},
    {"game/core/GameComponents.cpp", "game/ui/widgets/HeartGauge.h"},
    {"game/core/GameComponents.cpp", "game/ui/widgets/HeartWidget.h"},
    {"game/core/GameComponents.cpp", "game/ui/widgets/LoadingSpinner.h"},
    {"game/core/GameComponents.cpp", "game/ui/widgets/LoadingView.h"},
};

IncludeRules Rules(std::set<ToleratedInclude> tolerated = {}) {
    return IncludeRules{{"engine", "sdk", "game"}, {ENGINE_ORDER, GAME_ORDER}, std::move(tolerated)};
}

// The repository the build was configured from (the source assets sit at its top).
std::filesystem::path SourceRoot() { return std::filesystem::path(RAILWALK_SOURCE_ASSETS).parent_path(); }

std::string Lines(const std::vector<std::string>& problems) {
    std::string out;
    for (const std::string& problem : problems) out += problem + "\n";
    return out;
}

}  // namespace

TEST(IncludeOrder, EngineFollowsItsOrder) {
    const auto includes = test::ReadIncludes(SourceRoot(), "engine");
    ASSERT_GT(includes.size(), 500u) << "the engine's sources were not found under " << SourceRoot();
    const auto problems = CheckIncludes(includes, Rules());
    EXPECT_TRUE(problems.empty()) << Lines(problems);
}

TEST(IncludeOrder, SdkIncludesOnlyItselfAndTheEngine) {
    const auto includes = test::ReadIncludes(SourceRoot(), "sdk");
    ASSERT_FALSE(includes.empty());
    const auto problems = CheckIncludes(includes, Rules());
    EXPECT_TRUE(problems.empty()) << Lines(problems);
}

TEST(IncludeOrder, GameFollowsItsOrderBesidesTheListedIncludes) {
    const auto includes = test::ReadIncludes(SourceRoot(), "game");
    ASSERT_GT(includes.size(), 500u);
    const auto problems = CheckIncludes(includes, Rules(TOLERATED_GAME_INCLUDES));
    EXPECT_TRUE(problems.empty()) << Lines(problems);
}

// The rules themselves, one include at a time: "" where it is allowed, else a part of the reason.
TEST(IncludeOrder, JudgesEachIncludeByTheDeclaredOrder) {
    struct Case {
        const char* file;
        const char* include;
        const char* against;
    };
    const Case cases[] = {
        {"engine/ui/Canvas.cpp", "\"engine/render/Font.h\"", ""},
        {"engine/render/gl/GLRenderer.cpp", "\"engine/core/Log.h\"", ""},
        {"engine/render/Font.cpp", "\"engine/ui/Text.h\"", "engine/render may not include engine/ui, which comes after it"},
        {"engine/platform/DeviceInfo.h", "\"engine/render/Font.h\"", "comes after it"},
        {"engine/core/World.cpp", "\"engine/tween/TweenRunner.h\"", ""},
        {"engine/tween/Tween.h", "\"engine/routine/Routine.h\"", ""},
        {"engine/physics/Collider.cpp", "\"engine/nav/NavMesh.h\"", "they share a layer"},
        {"engine/nav/NavigationSystem.cpp", "\"engine/render/MeshFilter.h\"", "stands on the first layer alone"},
        {"engine/animation/Animator.cpp", "\"engine/assets/Fields.h\"", ""},
        {"engine/SceneRenderer.cpp", "\"engine/ui/UIDrawList.h\"", ""},
        {"engine/EngineComponents.cpp", "\"engine/nav/NavMeshAgent.h\"", ""},
        {"engine/testing/TestWorld.cpp", "\"engine/SceneRenderer.h\"", ""},
        {"engine/EngineComponents.cpp", "\"engine/testing/TestWorld.h\"", "comes after it"},
        {"engine/audio/Mixer.cpp", "\"engine/core/Log.h\"", "engine/audio is in no layer"},
        {"engine/core/World.cpp", "\"game/core/Singleton.h\"", "engine/ may not include game/"},
        {"engine/core/World.cpp", "\"sdk/FilesDirectory.h\"", "engine/ may not include sdk/"},
        {"sdk/SocialSdk.cpp", "\"game/core/Singleton.h\"", "sdk/ may not include game/"},
        {"sdk/SocialSdk.cpp", "\"engine/core/Log.h\"", ""},
    {"game/core/services/Analytics.cpp", "\"sdk/AnalyticsSdk.h\"", ""},
    {"game/stage/Train.cpp", "\"engine/animation/Animator.h\"", ""},
    {"game/characters/PlayableCharacter.cpp", "\"game/stage/Item.h\"", "game/characters may not include game/stage"},
    {"game/ui/screens/GameView.cpp", "\"game/stage/StageManager.h\"", ""},
    {"game/core/GameComponents.cpp", "\"game/ui/screens/TitleView.h\"", "comes after it"},
    {"game/Registration.cpp", "\"game/scenes/TitleScene.h\"", ""},
        {"engine/ui/Screen.h", "\"Rect.h\"", "from the repository root"},
        {"engine/ui/Screen.h", "\"app/GameApp.h\"", "from the repository root"},
        {"engine/ui/Screen.h", "<glm/vec2.hpp>", ""},
    };
    for (const Case& c : cases) {
        const auto includes = test::ParseIncludes(c.file, std::string("#include ") + c.include + "\n");
        ASSERT_EQ(includes.size(), 1u) << c.include;
        const auto problems = CheckIncludes(includes, Rules());
        if (std::string(c.against).empty()) {
            EXPECT_TRUE(problems.empty()) << c.file << " -> " << c.include << ": " << Lines(problems);
            continue;
        }
        ASSERT_EQ(problems.size(), 1u) << c.file << " -> " << c.include;
        // Every report names the file, the line and the include as written.
        EXPECT_EQ(problems[0].rfind(std::string(c.file) + ":1: #include " + c.include + ": ", 0), 0u) << problems[0];
        EXPECT_NE(problems[0].find(c.against), std::string::npos) << problems[0];
    }
}

TEST(IncludeOrder, ReadsIncludeLinesWithTheirNumbers) {
    const std::string text =
        "// #include \"game/ui/screens/TitleView.h\" in a comment is no include\n"
        "#include \"engine/core/World.h\"\n"
        "\n"
        "#if defined(X)\n"
        "  #  include <vector>\n"
        "#endif\n"
        "#include\"engine/core/Log.h\"  // trailing words\n";
    const auto includes = test::ParseIncludes("engine/core/X.cpp", text);
    ASSERT_EQ(includes.size(), 3u);
    EXPECT_EQ(includes[0].line, 2);
    EXPECT_EQ(includes[0].target, "engine/core/World.h");
    EXPECT_TRUE(includes[0].quoted);
    EXPECT_EQ(includes[1].line, 5);
    EXPECT_EQ(includes[1].target, "vector");
    EXPECT_FALSE(includes[1].quoted);
    EXPECT_EQ(includes[2].line, 7);
    EXPECT_EQ(includes[2].target, "engine/core/Log.h");
}

// A tolerated include passes while it is there and against the order; once it is mended, or
// the order allows it, the list entry itself fails, so the list only shrinks.
TEST(IncludeOrder, ToleratedIncludesMustStillBeThereAndAgainstTheOrder) {
    const std::vector<IncludeLine> tree = {
    {"game/characters/LoopNPC.h", 4, "game/stage/NPCLoopPointList.h", true},
    {"game/stage/Train.cpp", 9, "game/characters/PlayableCharacter.h", true},
    };
    const ToleratedInclude loop{"game/characters/LoopNPC.h", "game/stage/NPCLoopPointList.h"};
    struct Case {
        std::set<ToleratedInclude> tolerated;
        const char* problem;  // "" when the check passes
    };
    const Case cases[] = {
        {{loop}, ""},
        {{loop, {"game/characters/NavCharacter.cpp", "game/scenes/StageData.h"}},
         "tolerated game/characters/NavCharacter.cpp -> game/scenes/StageData.h is gone"},
        {{loop, {"game/stage/Train.cpp", "game/characters/PlayableCharacter.h"}},
         "tolerated game/stage/Train.cpp -> game/characters/PlayableCharacter.h no longer goes against the order"},
    };
    for (const Case& c : cases) {
        const auto problems = CheckIncludes(tree, Rules(c.tolerated));
        if (std::string(c.problem).empty()) {
            EXPECT_TRUE(problems.empty()) << Lines(problems);
            continue;
        }
        ASSERT_EQ(problems.size(), 1u) << Lines(problems);
        EXPECT_EQ(problems[0].rfind(c.problem, 0), 0u) << problems[0];
    }
    // Without the list the same tree fails on the untolerated include alone.
    const auto problems = CheckIncludes(tree, Rules());
    ASSERT_EQ(problems.size(), 1u) << Lines(problems);
    EXPECT_EQ(problems[0].rfind("game/characters/LoopNPC.h:4: #include \"game/stage/NPCLoopPointList.h\"", 0), 0u);
}
