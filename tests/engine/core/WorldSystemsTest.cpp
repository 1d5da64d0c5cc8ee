// What a world owns besides its scenes: the systems of the folders above core, made on first
// use, in the frame from then on, gone after the world's objects; and components that belong to
// the world of their own object, whichever world is current.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

using namespace engine;

namespace {

std::vector<std::string> g_events;  // what the types below saw, in order

// A per-world system that takes part in the frame.
struct Stepper : FrameSystem {
    int animated = 0;
    void OnAnimate(World&) override { ++animated; }
    ~Stepper() override { g_events.push_back("Stepper gone"); }
};

// Per-world state outside the frame.
struct Registry {
    std::vector<int> entries;
    ~Registry() { g_events.push_back("Registry gone"); }
};

// Looks for the world's systems while it is destroyed with its object.
struct Member : Component {
    int updates = 0;
    void Update() override { ++updates; }
    void OnDestroy() override { Record("OnDestroy"); }
    ~Member() override { Record("destroyed"); }
    void Record(const std::string& when) {
        const World* world = GetWorld();
        const bool whole = world && world->FindSystem<Stepper>() && world->FindSystem<Registry>();
        g_events.push_back("Member " + when + (whole ? " with both systems" : " without them"));
    }
};

class OwnedSystems : public ::testing::Test {
protected:
    OwnedSystems() {
        Time::SetHeadless(true);
        g_events.clear();
    }
};

}  // namespace

TEST_F(OwnedSystems, AreMadeOnFirstUseOnceAndStepOnlyWhenTheyAreFrameSystems) {
    World world;
    EXPECT_EQ(world.FindSystem<Stepper>(), nullptr);
    EXPECT_EQ(world.OwnedSystemCount(), 0u);
    Stepper& stepper = world.System<Stepper>();
    EXPECT_EQ(&world.System<Stepper>(), &stepper);
    EXPECT_EQ(world.FindSystem<Stepper>(), &stepper);
    world.System<Registry>().entries.push_back(1);
    EXPECT_EQ(world.System<Registry>().entries.size(), 1u);
    EXPECT_EQ(world.OwnedSystemCount(), 2u);
    world.RunFrame(Time::HEADLESS_FRAME);
    world.RunFrame(Time::HEADLESS_FRAME);
    EXPECT_EQ(stepper.animated, 2);
}

TEST_F(OwnedSystems, GoAfterTheWorldsObjectsNewestFirst) {
    {
        World world;
        world.System<Stepper>();
        world.System<Registry>();
        world.CreateGameObject("Member")->AddComponent<Member>();
    }
    EXPECT_EQ(g_events, (std::vector<std::string>{"Member OnDestroy with both systems", "Member destroyed with both systems",
                                                  "Registry gone", "Stepper gone"}));
}

TEST_F(OwnedSystems, AnotherWorldsSystemsAreNotSeenNorStepped) {
    World first;
    first.System<Stepper>();
    World second;  // current from here on
    EXPECT_EQ(second.FindSystem<Stepper>(), nullptr);
    second.RunFrame(Time::HEADLESS_FRAME);
    EXPECT_EQ(first.System<Stepper>().animated, 0);
}

TEST_F(OwnedSystems, ComponentsBelongToTheWorldOfTheirObjectNotTheCurrentOne) {
    World own;
    World current;  // made last, so the current world
    ASSERT_EQ(World::Current(), &current);
    GameObject* object = own.CreateGameObject("Member");
    auto* member = object->AddComponent<Member>();
    EXPECT_EQ(object->GetWorld(), &own);
    EXPECT_EQ(member->GetWorld(), &own);
    EXPECT_EQ(own.ComponentCount(), 2u);  // the transform and the member
    EXPECT_EQ(current.ComponentCount(), 0u);

    current.RunFrame(Time::HEADLESS_FRAME);
    EXPECT_EQ(member->updates, 0);
    own.RunFrame(Time::HEADLESS_FRAME);
    EXPECT_EQ(member->updates, 1);

    own.Destroy(object);
    own.RunFrame(Time::HEADLESS_FRAME);
    EXPECT_EQ(own.ComponentCount(), 0u);
}
