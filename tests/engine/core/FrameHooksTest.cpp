// Which frame hooks a component class overrides, as the world works it out to walk only those
// components in each phase; and that a component whose class was not looked at is still called.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/testing/TestWorld.h"

using namespace engine;
using engine::testing::TestWorld;

namespace {

constexpr uint8_t FIXED = HookBit(FrameHook::FixedUpdate);
constexpr uint8_t UPDATE = HookBit(FrameHook::Update);
constexpr uint8_t LATE = HookBit(FrameHook::LateUpdate);

struct Plain : Component {
    void Awake() override {}
    void OnDestroy() override {}
};
struct Updating : Component {
    void Update() override {}
};
struct AllThree : Component {
    void FixedUpdate() override {}
    void Update() override {}
    void LateUpdate() override {}
};
struct Middle : Component {
    void LateUpdate() override {}
};
struct BelowMiddle : Middle {};  // overrides nothing itself, but its base does
struct BelowMiddleAgain : Middle {
    void FixedUpdate() override {}
};
class Hidden : public Component {
private:
    void FixedUpdate() override {}  // not visible from outside the class: counted as overridden
};
struct Overloaded : Component {
    void Update() override {}
    void Update(int) {}
};
struct SomeInterface {
    virtual ~SomeInterface() = default;
    virtual void OnSomething() {}
};
struct WithInterface : Component, SomeInterface {
    void OnSomething() override {}
};

static_assert(Component::FrameHooksOf<Component>() == 0);
static_assert(Component::FrameHooksOf<Plain>() == 0);
static_assert(Component::FrameHooksOf<Updating>() == UPDATE);
static_assert(Component::FrameHooksOf<AllThree>() == (FIXED | UPDATE | LATE));
static_assert(Component::FrameHooksOf<Middle>() == LATE);
static_assert(Component::FrameHooksOf<BelowMiddle>() == LATE);
static_assert(Component::FrameHooksOf<BelowMiddleAgain>() == (FIXED | LATE));
static_assert(Component::FrameHooksOf<Hidden>() == FIXED);
static_assert(Component::FrameHooksOf<Overloaded>() == UPDATE);
static_assert(Component::FrameHooksOf<WithInterface>() == 0);

struct Counter : Component {
    int fixed = 0, updates = 0, late = 0;
    void FixedUpdate() override { ++fixed; }
    void Update() override { ++updates; }
    void LateUpdate() override { ++late; }
};
struct CountsUpdatesOnly : Counter {
    void FixedUpdate() override {}  // so the class is listed for all three and still counts
};

}  // namespace

TEST(FrameHooks, OnlyComponentsWhoseClassOverridesAHookAreWalkedForIt) {
    TestWorld t;
    const size_t before[] = {t.world.HookedComponentCount(FrameHook::FixedUpdate), t.world.HookedComponentCount(FrameHook::Update),
                             t.world.HookedComponentCount(FrameHook::LateUpdate)};
    GameObject* o = t.Create("O");
    o->AddComponent<Plain>();
    o->AddComponent<Updating>();
    o->AddComponent<BelowMiddle>();
    auto* middle = o->AddComponent<Middle>();
    EXPECT_TRUE(middle->FrameHooksFromClass());
    EXPECT_EQ(middle->FrameHooks(), LATE);
    EXPECT_EQ(t.world.HookedComponentCount(FrameHook::FixedUpdate), before[0]);
    EXPECT_EQ(t.world.HookedComponentCount(FrameHook::Update), before[1] + 1);
    EXPECT_EQ(t.world.HookedComponentCount(FrameHook::LateUpdate), before[2] + 2);
    t.world.Destroy(middle);
    t.Step();
    EXPECT_EQ(t.world.HookedComponentCount(FrameHook::LateUpdate), before[2] + 1);
    t.world.Destroy(o);
    t.Step();
    EXPECT_EQ(t.world.HookedComponentCount(FrameHook::Update), before[1]);
    EXPECT_EQ(t.world.HookedComponentCount(FrameHook::LateUpdate), before[2]);
}

// Made without Component::Make, a component's class is unknown to the world: it is walked in
// every phase, so whatever it overrides runs.
TEST(FrameHooks, AComponentMadeWithoutMakeIsCalledForEveryHook) {
    TestWorld t;
    GameObject* o = t.Create("O");
    auto* made = static_cast<Counter*>(o->AddComponent(std::unique_ptr<Component>(new Counter)));
    auto* reference = o->AddComponent<Counter>();
    auto* known = o->AddComponent<CountsUpdatesOnly>();
    EXPECT_FALSE(made->FrameHooksFromClass());
    EXPECT_EQ(made->FrameHooks(), ALL_FRAME_HOOKS);
    t.Step(3);
    EXPECT_GT(reference->fixed, 0);
    EXPECT_EQ(made->fixed, reference->fixed);
    EXPECT_EQ(made->updates, 3);
    EXPECT_EQ(made->late, 3);
    EXPECT_EQ(known->fixed, 0);
    EXPECT_EQ(known->updates, 3);
    EXPECT_EQ(known->late, 3);
}
