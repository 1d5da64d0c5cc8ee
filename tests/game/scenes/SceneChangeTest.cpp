// Scene changes with small recording scenes: the order of the hooks, which request moments
// are taken and which are ignored, and a request made while the previous change is still
// fading in, which must neither hang behind the dark screen nor leave the manager unready.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/testing/TestWorld.h"
#include "game/core/GameComponents.h"
#include "game/scenes/GameSceneManager.h"

using engine::Routine;
using engine::testing::TestWorld;
using game::BaseScene;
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

}  // namespace
