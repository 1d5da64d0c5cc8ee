// The include order: every #include under engine/, sdk/ and game/ against the declared order of
// the trees (engine below sdk below game) and of the folders inside engine/ and game/
// (docs/layers.md). Neither tolerates an exception.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/IncludeOrder.h"

using test::CheckIncludes;
using test::FolderOrder;
using test::IncludeLine;
using test::IncludeRules;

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

// core holds the singletons, save, master tables, progress data, services and StageData. The
// top-level files register the components of every folder.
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

IncludeRules Rules() { return IncludeRules{{"engine", "sdk", "game"}, {ENGINE_ORDER, GAME_ORDER}}; }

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

TEST(IncludeOrder, GameFollowsItsOrder) {
    const auto includes = test::ReadIncludes(SourceRoot(), "game");
    ASSERT_GT(includes.size(), 500u);
    const auto problems = CheckIncludes(includes, Rules());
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
        {"game/stage/Item.h", "\"game/characters/Pickup.h\"", ""},
        {"game/ui/screens/GameView.cpp", "\"game/stage/StageManager.h\"", ""},
        {"game/ui/screens/GameView.cpp", "\"game/scenes/TitleScene.h\"", "game/ui may not include game/scenes"},
        {"game/core/StageData.cpp", "\"game/scenes/GameScene.h\"", "comes after it"},
        {"game/GameComponents.cpp", "\"game/scenes/GameSceneManager.h\"", ""},
        {"game/scenes/GameScene.cpp", "\"game/GameComponents.h\"", "game/scenes may not include game's top-level files"},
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
