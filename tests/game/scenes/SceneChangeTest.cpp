// Scene changes with small recording scenes: the order of the hooks, which request moments
// are taken and which are ignored, a request made while the previous change is still
// fading in, which must neither hang behind the dark screen nor leave the manager unready,
// and a scene service (the camera manager) found again in the scene that comes in.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/SceneBuilder.h"
#include "engine/camera/Camera.h"
#include "engine/core/World.h"
#include "engine/testing/TestWorld.h"
#include "game/core/GameComponents.h"
#include "game/presentation/camera/CameraManager.h"
#include "game/scenes/GameSceneManager.h"

using engine::Routine;
using engine::testing::TestWorld;
using game::BaseScene;
using game::CameraManager;
using game::GameSceneManager;

namespace {

// The manager without its start-up change: the tests make their own.
class QuietSceneManager : public GameSceneManager {
public:
    void Awake() override { Init(); }
};

enum class Hook { None, Exit, AfterExit, Enter };

class RecordingScene : public BaseScene {
public:
    RecordingScene(std::string sceneName, std::vector<std::string>& journal) : name(std::move(sceneName)), calls(journal) {}

    std::string Name() const override { return name; }
    void OnPreload() override { Note("OnPreload"); }
    Routine OnBeforeEnter() override {
        Note("OnBeforeEnter");
        co_return;
    }
    Routine OnEnter() override {
        Note("OnEnter");
        RequestAt(Hook::Enter);
        co_return;
    }
    Routine OnExit() override {
        Note("OnExit");
        RequestAt(Hook::Exit);
        co_return;
    }
    Routine OnAfterExit() override {
        Note("OnAfterExit");
        RequestAt(Hook::AfterExit);
        co_return;
    }
    void Destroy() override { Note("Destroy"); }

    // The change this scene asks for at one of its hooks.
    Hook requestAt = Hook::None;
    std::function<std::unique_ptr<BaseScene>()> next;

private:
    void Note(const char* hook) { calls.push_back(name + "." + hook); }
    void RequestAt(Hook hook) {
        if (hook == requestAt && next) GameSceneManager::Instance()->ChangeScene(next(), false);
    }

    std::string name;
    std::vector<std::string>& calls;
};

// A scene that brings its own real camera, brain and camera manager with two sets, named
// "<scene>Default" (type Default) and "<scene>Special" (type StepOffTrain), built beside the
// loaded scenes on entry and unloaded after its fade-out, as the title and stage scenes do.
class CameraScene : public BaseScene {
public:
    explicit CameraScene(std::string sceneName) : name(std::move(sceneName)) {}
    std::string Name() const override { return name; }

    Routine OnBeforeEnter() override {
        engine::Scene& scene = engine::World::Current()->CreateScene(name);
        engine::LoadContext context;
        context.file = name;
        engine::SceneBuilder::BuildTree(engine::Json::parse(Rig()), scene, nullptr, context);
        co_return;
    }
    Routine OnAfterExit() override {
        auto unload = engine::World::Current()->UnloadSceneAsync(name);
        while (!unload->isDone) co_await engine::NextFrame();
    }

private:
    std::string Rig() const {
        auto set = [](const std::string& setName, int id) {
            return R"({"name": ")" + setName + R"(", "id": )" + std::to_string(id) +
                   R"(, "components": [{"type": "VirtualCameraSet", "vcam": )" + std::to_string(id + 1) +
                   R"(}], "children": [{"name": "Vcam", "id": )" + std::to_string(id + 1) +
                   R"(, "components": [{"type": "VirtualCamera", "priority": 10}]}]})";
        };
        return R"({"name": "Rig", "children": [
            {"name": "MainCamera", "tag": "MainCamera", "id": 1,
             "components": [{"type": "Camera"}, {"type": "CameraBrain"}]},)" +
               set(name + "Default", 10) + "," + set(name + "Special", 20) + R"(,
            {"name": "Cameras", "components": [{"type": "CameraManager", "refCamera": 1, "brain": 1,
             "cameraList": [{"type": 0, "set": 10}, {"type": 3, "set": 20}]}]}]})";
    }

    std::string name;
};

class SceneChange : public ::testing::Test {
protected:
    void SetUp() override {
        game::RegisterGameComponents();
        t.Create("RootUI");
        manager = t.Create("SceneManager")->AddComponent<QuietSceneManager>();
        t.Step();
    }

    std::unique_ptr<RecordingScene> Make(const std::string& name) { return std::make_unique<RecordingScene>(name, journal); }
    std::string Current() const { return manager->CurrentScene() ? manager->CurrentScene()->Name() : ""; }
    bool FadeActive() const { return manager->GetFadeView()->GetGameObject().ActiveSelf(); }
    // Enters scene A (from whatever is current) and clears the journal.
    void EnterA(Hook requestAt = Hook::None) {
        auto a = Make("A");
        a->requestAt = requestAt;
        a->next = [this] { return Make("C"); };
        manager->ChangeScene(std::move(a), false);
        t.StepSeconds(1.0f);
        ASSERT_EQ(Current(), "A");
        ASSERT_EQ(journal.back(), "A.OnEnter");
        journal.clear();
    }

    TestWorld t;
    QuietSceneManager* manager = nullptr;
    std::vector<std::string> journal;
};

const std::vector<std::string> A_TO_B = {"B.OnPreload", "A.OnExit", "A.OnAfterExit", "A.Destroy", "B.OnBeforeEnter", "B.OnEnter"};

TEST_F(SceneChange, RequestMoments) {
    struct Case {
        const char* what;
        Hook onA;              // A asks for C at this hook
        bool onBEnter;         // B asks for C from its OnEnter
        bool secondSameFrame;  // C is asked for right after B, in the same frame
        std::vector<std::string> journal;
        const char* finalScene;
    };
    std::vector<std::string> bThenC = A_TO_B;
    bThenC.insert(bThenC.end(), {"C.OnPreload", "B.OnExit", "B.OnAfterExit", "B.Destroy", "C.OnBeforeEnter", "C.OnEnter"});
    const Case cases[] = {
        {"two requests in the same frame", Hook::None, false, true, A_TO_B, "B"},
        {"from the outgoing scene's OnExit", Hook::Exit, false, false, A_TO_B, "B"},
        {"from the outgoing scene's OnAfterExit", Hook::AfterExit, false, false, A_TO_B, "B"},
        {"from the incoming scene's OnEnter", Hook::None, true, false, bThenC, "C"},
    };
    for (const Case& c : cases) {
        EnterA(c.onA);
        auto b = Make("B");
        if (c.onBEnter) {
            b->requestAt = Hook::Enter;
            b->next = [this] { return Make("C"); };
        }
        manager->ChangeScene(std::move(b), false);
        if (c.secondSameFrame) manager->ChangeScene(Make("C"), false);
        t.StepSeconds(2.0f);
        EXPECT_EQ(journal, c.journal) << c.what;
        EXPECT_EQ(Current(), c.finalScene) << c.what;
        EXPECT_TRUE(manager->IsReady()) << c.what;
        EXPECT_FALSE(FadeActive()) << c.what;
    }
    EXPECT_TRUE(t.log.Contains("<color=blue>->A</color>"));
    EXPECT_TRUE(t.log.Contains("<color=blue>A->B</color>"));
    EXPECT_TRUE(t.log.Contains("<color=blue>B->C</color>"));
}

TEST_F(SceneChange, ARequestDuringTheFadeInWaitsForItThenCompletesAndLeavesTheManagerReady) {
    EnterA();
    manager->ChangeScene(Make("B"), false);
    for (int frame = 0; frame < 60 && (journal.empty() || journal.back() != "B.OnBeforeEnter"); ++frame) t.Step();
    ASSERT_EQ(journal.back(), "B.OnBeforeEnter");
    t.Step();  // B is fading in: the screen is still dark and the manager already takes requests
    EXPECT_TRUE(FadeActive());
    EXPECT_FALSE(manager->GetFadeView()->IsFading());
    EXPECT_TRUE(manager->IsReady());

    manager->ChangeScene(Make("C"), false);
    t.StepSeconds(2.0f);
    std::vector<std::string> expected = A_TO_B;
    // C's fade-out starts only once B has faded in (and been entered).
    expected.insert(expected.end() - 1, {"C.OnPreload", "B.OnExit"});
    expected.insert(expected.end(), {"B.OnAfterExit", "B.Destroy", "C.OnBeforeEnter", "C.OnEnter"});
    EXPECT_EQ(journal, expected);
    EXPECT_EQ(Current(), "C");
    EXPECT_TRUE(manager->IsReady());
    EXPECT_FALSE(FadeActive());

    manager->ChangeScene(Make("D"), false);  // and the next change still runs
    t.StepSeconds(2.0f);
    EXPECT_EQ(Current(), "D");
    EXPECT_EQ(journal.back(), "D.OnEnter");
}

TEST_F(SceneChange, TheCameraManagerIsFoundAgainInTheSceneThatComesIn) {
    auto sceneOf = [](const CameraManager* m) { return m ? m->GetGameObject().GetScene()->Name() : std::string("none"); };
    manager->ChangeScene(std::make_unique<CameraScene>("First"), false);
    t.StepSeconds(1.0f);
    CameraManager* first = CameraManager::Instance();
    ASSERT_EQ(sceneOf(first), "First");
    EXPECT_EQ(first->GetCurrentVirtualCameraSet()->GetGameObject().name, "FirstDefault");
    ASSERT_NE(first->SwitchCamera(std::string("FirstSpecial")), nullptr);

    manager->ChangeScene(std::make_unique<CameraScene>("Second"), false);
    bool sawNone = false;  // between the tear-down and the new scene there is no manager, not a stale one
    for (int frame = 0; frame < 60 && Current() != "Second"; ++frame) t.Step();
    for (int frame = 0; frame < 60 && !t.world.GetScene("Second"); ++frame) {
        sawNone = sawNone || CameraManager::Instance() == nullptr;
        t.Step();
    }
    EXPECT_TRUE(sawNone);
    t.StepSeconds(1.0f);
    ASSERT_EQ(t.world.GetScene("First"), nullptr);

    CameraManager* second = CameraManager::Instance();
    ASSERT_EQ(sceneOf(second), "Second");
    EXPECT_EQ(second->GetCurrentVirtualCameraSet()->GetGameObject().name, "SecondDefault");
    EXPECT_EQ(engine::Camera::Main(), second->RefCamera());
    game::VirtualCameraSet* special = second->SwitchCamera(game::CameraType::StepOffTrain);
    ASSERT_NE(special, nullptr);
    EXPECT_EQ(special->GetGameObject().name, "SecondSpecial");
    EXPECT_EQ(second->SwitchCamera(std::string("SecondSpecial")), special);
    EXPECT_EQ(second->SwitchCamera(std::string("FirstSpecial")), nullptr);  // the old scene's sets went with it
    EXPECT_TRUE(t.log.Contains("Not Found Camera : FirstSpecial"));
}

}  // namespace
