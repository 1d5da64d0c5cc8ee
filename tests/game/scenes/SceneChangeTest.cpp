// Scene changes with small recording scenes: the order of the hooks, which request moments
// are taken and which are ignored, a request made while the previous change is still
// fading in, which must neither hang behind the dark screen nor leave the manager unready,
// and a scene service (the camera manager) found again in the scene that comes in.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <regex>
#include <stdexcept>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/SceneBuilder.h"
#include "engine/camera/Camera.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/testing/TestWorld.h"
#include "game/GameComponents.h"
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

enum class Hook { None, Exit, AfterExit, BeforeEnter, Enter };

struct HookFailure : std::runtime_error {
    HookFailure() : std::runtime_error("hook failed") {}
};

// What the scenes saw: each hook call ("A.OnExit") with the frame it came in, and the frames
// in which each scene's Update ran.
struct Journal {
    std::vector<std::string> calls;
    std::vector<int64_t> frames;
    std::map<std::string, std::vector<int64_t>> updates;
    void Clear() { *this = {}; }
};

class RecordingScene : public BaseScene {
public:
    RecordingScene(std::string sceneName, Journal& record) : name(std::move(sceneName)), journal(record) {}

    std::string Name() const override { return name; }
    void OnPreload() override { Note("OnPreload"); }
    Routine OnBeforeEnter() override {
        Note("OnBeforeEnter");
        if (throwAt == Hook::BeforeEnter) throw HookFailure();
        co_return;
    }
    Routine OnEnter() override {
        Note("OnEnter");
        if (throwAt == Hook::Enter) throw HookFailure();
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
    void Update() override { journal.updates[name].push_back(engine::Time::FrameCount()); }

    // The change this scene asks for at one of its hooks, and the hook that throws.
    Hook requestAt = Hook::None;
    Hook throwAt = Hook::None;
    std::function<std::unique_ptr<BaseScene>()> next;

private:
    void Note(const char* hook) {
        journal.calls.push_back(name + "." + hook);
        journal.frames.push_back(engine::Time::FrameCount());
    }
    void RequestAt(Hook hook) {
        if (hook == requestAt && next) GameSceneManager::Instance()->ChangeScene(next(), false);
    }

    std::string name;
    Journal& journal;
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
    // The logged transitions ("A->B") without the console colour markup around them.
    std::vector<std::string> Transitions() const {
        std::vector<std::string> out;
        for (const engine::LogEntry& entry : t.log.Entries()) {
            std::string text = std::regex_replace(entry.message, std::regex("<[^>]*>"), "");
            if (entry.level == engine::LogLevel::Info && text.find("->") != std::string::npos) out.push_back(text);
        }
        return out;
    }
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
        ASSERT_EQ(journal.calls.back(), "A.OnEnter");
        journal.Clear();
    }

    TestWorld t;
    QuietSceneManager* manager = nullptr;
    Journal journal;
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
        EXPECT_EQ(journal.calls, c.journal) << c.what;
        EXPECT_EQ(Current(), c.finalScene) << c.what;
        EXPECT_TRUE(manager->IsReady()) << c.what;
        EXPECT_FALSE(FadeActive()) << c.what;
    }
    const std::vector<std::string> transitions = Transitions();
    ASSERT_GE(transitions.size(), 3u);
    EXPECT_EQ(transitions[0], "->A");  // the first change comes from no scene
    for (const char* pair : {"A->B", "B->C"})
        EXPECT_NE(std::find(transitions.begin(), transitions.end(), pair), transitions.end()) << pair;
}

TEST_F(SceneChange, ARequestDuringTheFadeInWaitsForItThenCompletesAndLeavesTheManagerReady) {
    EnterA();
    manager->ChangeScene(Make("B"), false);
    for (int frame = 0; frame < 60 && (journal.calls.empty() || journal.calls.back() != "B.OnBeforeEnter"); ++frame) t.Step();
    ASSERT_EQ(journal.calls.back(), "B.OnBeforeEnter");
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
    EXPECT_EQ(journal.calls, expected);
    EXPECT_EQ(Current(), "C");
    EXPECT_TRUE(manager->IsReady());
    EXPECT_FALSE(FadeActive());

    manager->ChangeScene(Make("D"), false);  // and the next change still runs
    t.StepSeconds(2.0f);
    EXPECT_EQ(Current(), "D");
    EXPECT_EQ(journal.calls.back(), "D.OnEnter");
}

// Frames counted from the request, made between frames as a button's would be.
TEST_F(SceneChange, FrameTableOfTheFirstChangeAndOfAFadedChange) {
    auto framesSince = [this](int64_t start) {
        std::vector<int64_t> out;
        for (int64_t f : journal.frames) out.push_back(f - start);
        return out;
    };
    int64_t start = engine::Time::FrameCount();
    manager->ChangeScene(Make("A"), false);
    // The first change fades out over 0 s and tears down inside the call.
    EXPECT_TRUE(FadeActive());
    EXPECT_FLOAT_EQ(manager->GetFadeView()->canvasGroup->alpha, 1.0f);
    EXPECT_EQ(Current(), "A");
    t.Step(2);
    EXPECT_EQ(journal.calls, (std::vector<std::string>{"A.OnPreload", "A.OnBeforeEnter", "A.OnEnter"}));
    EXPECT_EQ(framesSince(start), (std::vector<int64_t>{0, 2, 2}));  // the 0-s fade-in ends in the same step
    EXPECT_FALSE(FadeActive());
    journal.Clear();

    start = engine::Time::FrameCount();
    manager->ChangeScene(Make("B"), false);
    std::vector<float> alphas;
    for (int frame = 0; frame <= 16; ++frame) {
        if (frame > 0) t.Step();
        alphas.push_back(FadeActive() ? manager->GetFadeView()->canvasGroup->alpha : -1.0f);  // -1: off
    }
    EXPECT_EQ(journal.calls, A_TO_B);
    // Six fade-out steps, dark and torn down in frame 6, two frames, six fade-in steps, and
    // entered in the frame the fade-in ends.
    EXPECT_EQ(framesSince(start), (std::vector<int64_t>{0, 0, 6, 6, 8, 14}));
    const float expected[] = {0, 1 / 6.0f, 2 / 6.0f, 3 / 6.0f, 4 / 6.0f, 5 / 6.0f, 1, 1, 1,
                              5 / 6.0f, 4 / 6.0f, 3 / 6.0f, 2 / 6.0f, 1 / 6.0f, -1, -1, -1};
    for (size_t i = 0; i < alphas.size(); ++i) EXPECT_NEAR(alphas[i], expected[i], 1e-5f) << "frame " << i;
    // A is updated up to the frame of its tear-down; B already in the two frames before it is prepared.
    EXPECT_EQ(journal.updates["A"].back() - start, 6);
    EXPECT_EQ(journal.updates["B"].front() - start, 7);
}

TEST_F(SceneChange, AHookThatThrowsEndsItsChangeButNotTheNextOne) {
    for (Hook hook : {Hook::BeforeEnter, Hook::Enter}) {
        EnterA();
        auto b = Make("B");
        b->throwAt = hook;
        manager->ChangeScene(std::move(b), false);
        t.StepSeconds(1.0f);
        EXPECT_EQ(Current(), "B");
        EXPECT_EQ(t.log.Count(engine::LogLevel::Error), 1);  // the routine's end is logged
        EXPECT_TRUE(manager->IsReady());
        // A failed OnBeforeEnter leaves the screen dark; the next change still runs to its end.
        manager->ChangeScene(Make("C"), false);
        t.StepSeconds(1.0f);
        EXPECT_EQ(Current(), "C");
        EXPECT_EQ(journal.calls.back(), "C.OnEnter");
        EXPECT_FALSE(FadeActive());
        t.log.Clear();
    }
}

TEST_F(SceneChange, ExecuteDelayCountsGameTimeAndOutlivesAChange) {
    const size_t before = t.world.Routines().Count();
    manager->ExecuteDelay(1.0f, {});  // no callback: nothing starts
    EXPECT_EQ(t.world.Routines().Count(), before);

    EnterA();
    int runs = 0;
    manager->ExecuteDelay(3.0f, [&runs] { ++runs; });
    manager->ChangeScene(Make("B"), false);
    t.Step(89);
    EXPECT_EQ(Current(), "B");
    EXPECT_EQ(runs, 0);
    t.Step();  // 3 s of game time after the call, in another scene
    EXPECT_EQ(runs, 1);

    manager->ExecuteDelay(1.0f, [&runs] { ++runs; });
    t.Step(10);
    engine::Time::SetTimeScale(0.0f);  // the social SDK hides the game
    t.Step(60);
    EXPECT_EQ(runs, 1);
    engine::Time::SetTimeScale(1.0f);
    t.Step(19);
    EXPECT_EQ(runs, 1);
    t.Step();
    EXPECT_EQ(runs, 2);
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
