// The rules of the three component walks (FixedUpdate, Update, LateUpdate) when a component's
// hook adds, enables, disables, deactivates and destroys others in the middle of the walk.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/testing/TestWorld.h"

using namespace engine;
using engine::testing::TestWorld;

namespace {

enum class Phase { Fixed, Update, Late };

// Records its lifecycle calls and the calls of one hook; runs `act` at its first call of that hook.
struct Scripted : Component {
    Scripted(std::vector<std::string>* logTo, std::string name, Phase hooked) : log(logTo), id(std::move(name)), phase(hooked) {}
    std::vector<std::string>* log;
    std::string id;
    Phase phase;
    std::function<void()> act;

    void Record(const std::string& what) { log->push_back(id + "." + what); }
    void Hook(Phase called, const char* name) {
        if (called != phase) return;
        Record(name);
        if (act) std::exchange(act, {})();
    }
    void Awake() override { Record("Awake"); }
    void OnEnable() override { Record("OnEnable"); }
    void Start() override { Record("Start"); }
    void FixedUpdate() override { Hook(Phase::Fixed, "Fixed"); }
    void Update() override { Hook(Phase::Update, "Update"); }
    void LateUpdate() override { Hook(Phase::Late, "Late"); }
    void OnDisable() override { Record("OnDisable"); }
    void OnDestroy() override { Record("OnDestroy"); }
};

struct Case {
    Phase phase;
    const char* hook;
    int firstFrameWalks;   // walks of the hook in the frame of the changes (fixed steps: 2)
    int secondFrameWalks;  // and in the next one
};

std::vector<std::string> Prefixed(const char* hook, std::initializer_list<const char*> ids) {
    std::vector<std::string> out;
    for (const char* id : ids) out.push_back(std::string(id) + "." + hook);
    return out;
}

void Append(std::vector<std::string>& to, const std::vector<std::string>& more) { to.insert(to.end(), more.begin(), more.end()); }

}  // namespace

// Objects A, X, B, C, D, F, G in that order, one component each. In the frame under test x's hook
// disables a (already called), adds n to X, disables b, destroys c, enables d (disabled after it
// started), deactivates F and activates G (deactivated after it started). In that walk b, c and f
// are passed over and d and g are called; n is not, and runs from the next frame on, after its
// Start; c goes at the end of the frame.
TEST(FramePhases, ComponentsAddedEnabledDisabledAndDestroyedInsideAWalkFollowTheSameRulesInEachPhase) {
    const Case cases[] = {{Phase::Fixed, "Fixed", 2, 2}, {Phase::Update, "Update", 1, 1}, {Phase::Late, "Late", 1, 1}};
    for (const Case& test : cases) {
        SCOPED_TRACE(test.hook);
        std::vector<std::string> log;  // outlives the world, which still calls OnDestroy at teardown
        TestWorld t;
        auto add = [&](GameObject* object, const char* id) { return object->AddComponent<Scripted>(&log, id, test.phase); };
        std::vector<Scripted*> made;
        for (const char* id : {"a", "x", "b", "c", "d", "f", "g"}) made.push_back(add(t.Create(id), id));
        Scripted *a = made[0], *x = made[1], *b = made[2], *c = made[3], *d = made[4], *f = made[5], *g = made[6];
        t.Step();  // every Start
        d->SetEnabled(false);
        g->GetGameObject().SetActive(false);
        log.clear();

        x->act = [&] {
            a->SetEnabled(false);
            add(&x->GetGameObject(), "n");
            b->SetEnabled(false);
            t.world.Destroy(c);
            d->SetEnabled(true);
            f->GetGameObject().SetActive(false);
            g->GetGameObject().SetActive(true);
        };
        t.Step();
        std::vector<std::string> expected = Prefixed(test.hook, {"a", "x"});
        Append(expected, {"a.OnDisable", "n.Awake", "n.OnEnable", "b.OnDisable", "d.OnEnable", "f.OnDisable", "g.OnEnable"});
        Append(expected, Prefixed(test.hook, {"d", "g"}));
        // Further fixed steps of the frame: n has not started yet, so it is passed over too.
        for (int walk = 1; walk < test.firstFrameWalks; ++walk) Append(expected, Prefixed(test.hook, {"x", "d", "g"}));
        if (test.phase == Phase::Fixed) expected.push_back("n.Start");  // the Start phase follows the fixed steps
        Append(expected, {"c.OnDisable", "c.OnDestroy"});
        EXPECT_EQ(log, expected);

        log.clear();
        t.Step();
        expected.clear();
        if (test.phase != Phase::Fixed) expected.push_back("n.Start");
        for (int walk = 0; walk < test.secondFrameWalks; ++walk) Append(expected, Prefixed(test.hook, {"x", "d", "g", "n"}));
        EXPECT_EQ(log, expected);
    }
}
