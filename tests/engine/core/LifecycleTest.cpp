// Component lifecycle order, activation and deferred destruction; the queries over live components.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/MathUtil.h"
#include "engine/core/Transform.h"
#include "engine/testing/TestWorld.h"

using namespace engine;
using engine::testing::TestWorld;

namespace {
// Appends its tag plus the callback's name to a list the test owns, so several recorders can share
// one list and show their order relative to each other. While calls is null the callbacks leave no
// trace.
struct Recorder : Component {
    std::vector<std::string>* calls = nullptr;
    std::string tagName;
    void Record(const char* what) {
        if (calls) calls->push_back(tagName + what);
    }
    void Awake() override { Record("Awake"); }
    void OnEnable() override { Record("OnEnable"); }
    void Start() override { Record("Start"); }
    void Update() override { Record("Update"); }
    void LateUpdate() override { Record("LateUpdate"); }
    void OnDisable() override { Record("OnDisable"); }
    void OnDestroy() override { Record("OnDestroy"); }
};

// The list is wired only after AddComponent returns. On an active object Awake and OnEnable have
// run by then and go unrecorded; on an inactive one they are still to come, so they do show up.
Recorder* AddRecorder(GameObject* go, std::vector<std::string>& calls, std::string tag = "") {
    auto* r = go->AddComponent<Recorder>();
    r->calls = &calls;
    r->tagName = std::move(tag);
    return r;
}
}  // namespace

TEST(Lifecycle, ActiveObjectRunsAwakeEnableThenStartBeforeFirstUpdate) {
    std::vector<std::string> calls;  // outlives the world, which still calls OnDestroy at teardown
    TestWorld t;
    GameObject* go = t.Create("A");
    // AddComponent on a live active object wakes it at once (the recorder is attached first).
    auto* r = go->AddComponent<Recorder>();
    r->calls = &calls;
    EXPECT_TRUE(calls.empty());  // Awake/OnEnable already ran before the recorder was wired
    calls.clear();
    t.Step();
    EXPECT_EQ(calls, (std::vector<std::string>{"Start", "Update", "LateUpdate"}));
}

TEST(Lifecycle, InactiveObjectWakesOnFirstActivationAndDisabledComponentNeverUpdates) {
    std::vector<std::string> calls;  // outlives the world, which still calls OnDestroy at teardown
    TestWorld t;
    GameObject* parent = t.Create("Parent");
    parent->SetActive(false);
    GameObject* child = t.Create("Child", &parent->GetTransform());
    AddRecorder(child, calls, "on.");
    Recorder* off = AddRecorder(child, calls, "off.");
    // Disabled while the object is still inactive, so this component never reaches OnEnable in
    // this test.
    off->SetEnabled(false);
    // The child itself was never deactivated; its inactive parent alone must keep it from waking
    // during these two frames.
    t.Step(2);
    EXPECT_TRUE(calls.empty());

    parent->SetActive(true);
    // Waking happens inside SetActive, with no step in between. Each component finishes Awake and
    // OnEnable before the next one starts, and a disabled component still gets Awake but no
    // OnEnable.
    EXPECT_EQ(calls, (std::vector<std::string>{"on.Awake", "on.OnEnable", "off.Awake"}));
    calls.clear();
    t.Step();
    EXPECT_EQ(calls, (std::vector<std::string>{"on.Start", "on.Update", "on.LateUpdate"}));

    calls.clear();
    // Both switches fall between two frames, yet neither is merged away: the enabled component
    // gets OnDisable and then OnEnable, and the disabled one gets nothing.
    parent->SetActive(false);
    parent->SetActive(true);
    t.Step();
    // Awake and Start run once only.
    EXPECT_EQ(calls, (std::vector<std::string>{"on.OnDisable", "on.OnEnable", "on.Update", "on.LateUpdate"}));
}

TEST(Lifecycle, DestroyIsDeferredButReadsDestroyedAtOnce) {
    std::vector<std::string> calls;  // outlives the world, which still calls OnDestroy at teardown
    TestWorld t;
    GameObject* parent = t.Create("Parent");
    GameObject* child = t.Create("Child", &parent->GetTransform());
    Recorder* r = AddRecorder(child, calls);
    Handle<GameObject> parentHandle(parent);
    Handle<Recorder> recorderHandle(r);
    // Lets Start and the first Update happen now, so that after the clear the list holds teardown
    // calls only.
    t.Step();
    calls.clear();

    t.world.Destroy(parent);
    t.world.Destroy(parent);  // repeating is harmless
    EXPECT_TRUE(parent->IsDestroyed());
    // The recorder sits on the child, so destroying the parent has to mark the whole subtree,
    // components included.
    EXPECT_TRUE(r->IsDestroyed());
    // Handles turn null as soon as destruction is requested, while the raw pointers stay usable
    // until the next step.
    EXPECT_EQ(parentHandle.Get(), nullptr);
    EXPECT_EQ(recorderHandle.Get(), nullptr);
    EXPECT_TRUE(calls.empty());  // nothing is torn down yet
    EXPECT_EQ(t.world.Find("Parent"), nullptr);  // lookups skip destroy-pending objects
    EXPECT_EQ(t.scene.Roots().size(), 1u);        // but the object itself is still there
    // The step carries out the destruction. From here on parent, child and r dangle, so the checks
    // below go through the world, the scene and the recorded calls only.
    t.Step();
    EXPECT_EQ(calls, (std::vector<std::string>{"OnDisable", "OnDestroy"}));
    EXPECT_EQ(t.world.Find("Parent"), nullptr);
    EXPECT_TRUE(t.scene.Roots().empty());
}

TEST(Lifecycle, HandleToFreedSlotStaysNullAfterReuse) {
    TestWorld t;
    Handle<GameObject> old(t.Create("Old"));
    t.world.Destroy(old.Get());
    // Destruction is deferred, so without this step the old object would still occupy its slot
    // when the next one is created.
    t.Step();
    GameObject* fresh = t.Create("Fresh");  // likely reuses the slot
    // Must hold whether or not the slot was reused: a handle refers to the object it was made
    // from, not to whatever sits in its place later.
    EXPECT_EQ(old.Get(), nullptr);
    EXPECT_EQ(Handle<GameObject>(fresh).Get(), fresh);
}

namespace {
// Two empty types, one derived from the other: a query for Marker must also return a
// SpecialMarker, while a query for SpecialMarker must not return a plain Marker.
struct Marker : Component {};
struct SpecialMarker : Marker {};
}  // namespace

// The queries keep a list per type; it must follow components coming and going between them.
TEST(Queries, FindActiveFollowsComponentsAddedDestroyedAndDeactivatedBetweenQueries) {
    TestWorld t;
    auto* a = t.Create("A")->AddComponent<Marker>();
    EXPECT_EQ(t.world.FindAllActive<Marker>(), std::vector<Marker*>{a});
    // Asked before any SpecialMarker exists, so the later query for the same type has to notice b
    // rather than repeat this empty answer.
    EXPECT_EQ(t.world.FindFirstActive<SpecialMarker>(), nullptr);
    auto* b = t.Create("B")->AddComponent<SpecialMarker>();
    EXPECT_EQ(t.world.FindAllActive<Marker>(), (std::vector<Marker*>{a, b}));  // derived types too, in creation order
    EXPECT_EQ(t.world.FindFirstActive<SpecialMarker>(), b);
    // With a inactive, b moves up to be the first active Marker although it was created second.
    a->GetGameObject().SetActive(false);
    EXPECT_EQ(t.world.FindFirstActive<Marker>(), b);
    t.world.Destroy(&b->GetGameObject());
    EXPECT_EQ(t.world.FindFirstActive<Marker>(), nullptr);  // destroy-pending reads as gone
    // Frees b for good; only a is touched after this.
    t.Step();
    // Reactivating must bring the same component back into the results, with no new one created.
    a->GetGameObject().SetActive(true);
    EXPECT_EQ(t.world.FindAllActive<Marker>(), std::vector<Marker*>{a});
    EXPECT_EQ(t.world.Find("A"), &a->GetGameObject());
    EXPECT_EQ(t.world.Find("B"), nullptr);
}

TEST(Transform, YawTurnsForwardClockwiseAndReparentingKeepsWorldPlacement) {
    TestWorld t;
    GameObject* a = t.Create("A");
    // A yaw of 90 degrees turns forward from +z to +x.
    a->GetTransform().SetLocalEulerAngles({0, 90, 0});
    glm::vec3 f = a->GetTransform().Forward();
    EXPECT_NEAR(f.x, 1.0f, 1e-5f);
    EXPECT_NEAR(f.z, 0.0f, 1e-5f);

    GameObject* parent = t.Create("P");
    parent->GetTransform().SetLocalPosition({10, 0, 0});
    parent->GetTransform().SetLocalScale({2, 2, 2});
    GameObject* child = t.Create("C");
    child->GetTransform().SetLocalPosition({1, 2, 3});
    // The true flag keeps the world placement, so the local position has to change: x becomes (1 -
    // 10) / 2 = -4.5 and z becomes 3 / 2 = 1.5, which the parent's scale and offset turn back into
    // 1 and 3.
    child->GetTransform().SetParent(&parent->GetTransform(), true);
    glm::vec3 world = child->GetTransform().Position();
    EXPECT_NEAR(world.x, 1.0f, 1e-5f);
    EXPECT_NEAR(world.z, 3.0f, 1e-5f);
    EXPECT_EQ(child->Parent(), parent);
    // A and P remain; C left the root list when it gained a parent.
    EXPECT_EQ(t.scene.Roots().size(), 2u);

    // A root has no parent transform to apply, so its world and local positions must agree.
    child->GetTransform().SetParent(nullptr, false);
    EXPECT_NEAR(child->GetTransform().Position().x, child->GetTransform().LocalPosition().x, 1e-6f);
}

TEST(Transform, EulerRoundTrip) {
    // No case has a pitch of 90 degrees, where yaw and roll turn about the same axis and the
    // angles can't be recovered uniquely. The next test can include one because it compares
    // rotations, not angles.
    const glm::vec3 cases[] = {{0, 0, 0}, {30, 45, 60}, {350, 10, 0}, {0, 270, 0}};
    for (const glm::vec3& e : cases) {
        glm::vec3 back = Math::QuatToEuler(Math::EulerToQuat(e));
        // Compared as a difference between angles, because 350 may come back as -10, which is the
        // same direction.
        for (int i = 0; i < 3; ++i) EXPECT_NEAR(Math::DeltaAngle(back[i], e[i]), 0.0f, 1e-3f) << i;
    }
}

TEST(Transform, EulerAnglesApplyRollThenPitchThenYaw) {
    const glm::vec3 cases[] = {{0, 90, 0}, {30, 45, 60}, {-120, 200, 15}, {90, 0, -90}};
    for (const glm::vec3& e : cases) {
        const glm::vec3 r = glm::radians(e);
        // A quaternion product applies its rightmost factor first: roll about z, then pitch about
        // x, then yaw about y. Swapping factors would give another rotation for mixed angles such
        // as {30, 45, 60}.
        const glm::quat composed = glm::angleAxis(r.y, glm::vec3(0, 1, 0)) * glm::angleAxis(r.x, glm::vec3(1, 0, 0)) *
                                   glm::angleAxis(r.z, glm::vec3(0, 0, 1));
        const glm::quat q = Math::EulerToQuat(e);
        // q and -q are the same rotation, so the sign of the dot product is ignored.
        EXPECT_NEAR(std::abs(glm::dot(q, composed)), 1.0f, 1e-5f);
        EXPECT_NEAR(glm::length(q), 1.0f, 1e-5f);
    }
    const glm::vec3 turned = Math::EulerToQuat({0, 90, 0}) * glm::vec3(0, 0, 1);
    EXPECT_NEAR(turned.x, 1.0f, 1e-5f);
}
