// Deferred destruction: the order of OnDisable and OnDestroy when objects, their children and
// single components are destroyed together in one frame, each called once; what stays keeps its
// order; OnDestroy destroying more is flushed in the same frame.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/testing/TestWorld.h"

using namespace engine;
using engine::testing::TestWorld;

namespace {

// Writes its teardown calls to a log shared by all objects of a test, so the order across objects
// can be compared. `log` must be set before the first OnDisable, as both hooks use it unchecked.
struct Teardown : Component {
    std::vector<std::string>* log = nullptr;
    std::string id;
    std::function<void()> onDestroy;
    void OnDisable() override { log->push_back(id + ".OnDisable"); }
    void OnDestroy() override {
        log->push_back(id + ".OnDestroy");
        // The member is emptied before the call, so the callback runs at most once, even if it
        // leads back here.
        if (onDestroy) std::exchange(onDestroy, {})();
    }
};

// Roots r0..r4; r1 has children c0 and c1; every object has one Teardown named after it, r1 a
// second one, "r1b".
struct Tree {
    explicit Tree(TestWorld& t, std::vector<std::string>& log) {
        for (int i = 0; i < 5; ++i) roots.push_back(Add(t.Create("r" + std::to_string(i)), log));
        for (int i = 0; i < 2; ++i) children.push_back(Add(t.Create("c" + std::to_string(i), &roots[1]->GetTransform()), log));
        // Added after the component "r1", so it is second in the object's list and its calls come
        // second when the whole object goes.
        second = roots[1]->AddComponent<Teardown>();
        second->log = &log;
        second->id = "r1b";
    }
    // Static, so a test can also equip objects without building a Tree. The id is copied from the
    // object's name, which is how log lines match the expected lists.
    static GameObject* Add(GameObject* object, std::vector<std::string>& log) {
        auto* c = object->AddComponent<Teardown>();
        c->log = &log;
        c->id = object->name;
        return object;
    }
    // Gives the first Teardown of the object; for r1 that is "r1", not "r1b".
    Teardown* Of(GameObject* object) const { return object->GetComponent<Teardown>(); }
    std::vector<GameObject*> roots, children;
    Teardown* second = nullptr;
};

std::vector<std::string> Names(const std::vector<std::unique_ptr<GameObject>>& list) {
    std::vector<std::string> out;
    for (const auto& o : list) out.push_back(o->name);
    return out;
}

}  // namespace

// Calls follow the order of the Destroy requests. Within an object, each component gets OnDisable
// and then OnDestroy before the next component's turn, and the children follow their parent in
// order. Anything already covered by an earlier request is not called again.
TEST(DestroyOrder, EachIsCalledOnceInTheOrderAskedAndWhatStaysKeepsItsOrder) {
    struct Case {
        const char* what;
        std::function<void(World&, Tree&)> destroy;
        std::vector<std::string> calls;
        std::vector<std::string> rootsLeft;
        std::vector<std::string> childrenLeft;  // of r1, when it stays
    };
    const Case cases[] = {
        {"a parent, then its child",
         [](World& w, Tree& tree) {
             w.Destroy(tree.roots[1]);
             // The child is already going with its parent, so this request changes nothing; c0
             // keeps its turn after r1's components.
             w.Destroy(tree.children[0]);
         },
         {"r1.OnDisable", "r1.OnDestroy", "r1b.OnDisable", "r1b.OnDestroy", "c0.OnDisable", "c0.OnDestroy", "c1.OnDisable",
          "c1.OnDestroy"},
         {"r0", "r2", "r3", "r4"},
         {}},
        {"a child, then its parent",
         [](World& w, Tree& tree) {
             // Asked for first, c1 goes ahead of its parent, and r1 then takes only c0 with it.
             w.Destroy(tree.children[1]);
             w.Destroy(tree.roots[1]);
         },
         {"c1.OnDisable", "c1.OnDestroy", "r1.OnDisable", "r1.OnDestroy", "r1b.OnDisable", "r1b.OnDestroy", "c0.OnDisable",
          "c0.OnDestroy"},
         {"r0", "r2", "r3", "r4"},
         {}},
        {"a component, then its object",
         [](World& w, Tree& tree) {
             w.Destroy(tree.second);
             w.Destroy(tree.roots[1]);
         },
         {"r1b.OnDisable", "r1b.OnDestroy", "r1.OnDisable", "r1.OnDestroy", "c0.OnDisable", "c0.OnDestroy", "c1.OnDisable",
          "c1.OnDestroy"},
         {"r0", "r2", "r3", "r4"},
         {}},
        {"an object, then one of its components",
         [](World& w, Tree& tree) {
             w.Destroy(tree.roots[1]);
             w.Destroy(tree.second);
         },
         {"r1.OnDisable", "r1.OnDestroy", "r1b.OnDisable", "r1b.OnDestroy", "c0.OnDisable", "c0.OnDestroy", "c1.OnDisable",
          "c1.OnDestroy"},
         {"r0", "r2", "r3", "r4"},
         {}},
        {"roots out of order, a child and a lone component",
         [](World& w, Tree& tree) {
             // The calls must follow this scattered order, while the survivors r1 and r3 keep the
             // order they were created in.
             w.Destroy(tree.roots[4]);
             w.Destroy(tree.children[0]);
             w.Destroy(tree.roots[0]);
             // Only this one component goes. Its object stays, with "r1b" and the child c1, so
             // neither of them may appear in the log.
             w.Destroy(tree.Of(tree.roots[1]));
             w.Destroy(tree.roots[2]);
         },
         {"r4.OnDisable", "r4.OnDestroy", "c0.OnDisable", "c0.OnDestroy", "r0.OnDisable", "r0.OnDestroy", "r1.OnDisable",
          "r1.OnDestroy", "r2.OnDisable", "r2.OnDestroy"},
         {"r1", "r3"},
         {"c1"}},
        {"OnDestroy destroys another object, and one already going",
         [](World& w, Tree& tree) {
             // The callback runs during the flush, when r2 is already waiting. r3 therefore joins
             // behind r2, although the callback names r3 first, and the second request for r2 adds
             // no calls.
             tree.Of(tree.roots[0])->onDestroy = [&w, &tree] {
                 w.Destroy(tree.roots[3]);
                 w.Destroy(tree.roots[2]);
             };
             w.Destroy(tree.roots[0]);
             w.Destroy(tree.roots[2]);
         },
         {"r0.OnDisable", "r0.OnDestroy", "r2.OnDisable", "r2.OnDestroy", "r3.OnDisable", "r3.OnDestroy"},
         {"r1", "r4"},
         {"c0", "c1"}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        std::vector<std::string> log;  // outlives the world, which still calls OnDestroy at teardown
        TestWorld t;
        Tree tree(t, log);
        GameObject* r1 = tree.roots[1];
        t.Step();
        test.destroy(t.world, tree);
        EXPECT_TRUE(log.empty());  // nothing before the end of the frame
        t.Step();
        EXPECT_EQ(log, test.calls);
        EXPECT_EQ(Names(t.scene.Roots()), test.rootsLeft);
        // An empty list means that r1 itself is destroyed in that case. The pointer then dangles,
        // so the check must be skipped and r1 not touched.
        if (!test.childrenLeft.empty()) EXPECT_EQ(Names(r1->Children()), test.childrenLeft);
        log.clear();
    }
}

// Many siblings at once (the flush takes them out of their list together): the others keep
// their order, and the world's component lists let go of every one.
TEST(DestroyOrder, EveryOtherOfManyRootsGoesInOneFrameAndTheRestKeepTheirOrder) {
    std::vector<std::string> log;
    TestWorld t;
    std::vector<GameObject*> roots;
    for (int i = 0; i < 200; ++i) roots.push_back(Tree::Add(t.Create(std::to_string(i)), log));
    const size_t before = t.world.ComponentCount();
    std::vector<std::string> expectedCalls, expectedLeft;
    // Requests run from 198 down to 0, against the order of the list. The calls must come in
    // request order and the survivors in list order, so the two cannot be mixed up unnoticed.
    for (int i = 199; i >= 0; --i)
        if (i % 2 == 0) {
            t.world.Destroy(roots[static_cast<size_t>(i)]);
            expectedCalls.push_back(std::to_string(i) + ".OnDisable");
            expectedCalls.push_back(std::to_string(i) + ".OnDestroy");
        }
    for (int i = 1; i < 200; i += 2) expectedLeft.push_back(std::to_string(i));
    t.Step();
    EXPECT_EQ(log, expectedCalls);
    EXPECT_EQ(Names(t.scene.Roots()), expectedLeft);
    // 100 objects go with two components each, which makes 200.
    EXPECT_EQ(t.world.ComponentCount(), before - 200);  // a transform and a Teardown each
    log.clear();
}
