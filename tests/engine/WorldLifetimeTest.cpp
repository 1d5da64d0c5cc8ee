// Worlds own their physics, navigation, animation, particles and UI: a world steps and finds
// only what belongs to it, whichever world is current, and a world that goes leaves nothing
// behind, over a thousand worlds; a graph kept past its world is let go safely.
#include <gtest/gtest.h>

#include <cstddef>
#include <memory>
#include <string>

#include "engine/animation/AnimationGraph.h"
#include "engine/animation/AnimationSystem.h"
#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Json.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshFloor.h"
#include "engine/nav/NavigationSystem.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/Primitives.h"
#include "engine/render/particles/ParticleSimulation.h"
#include "engine/render/particles/ParticleSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UIRegistry.h"

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define WORLD_TEST_UNDER_ASAN 1
#endif
#endif
#ifdef WORLD_TEST_UNDER_ASAN
#include <sanitizer/allocator_interface.h>
#else
#include <malloc.h>
#endif

using namespace engine;

namespace {

// Bytes the program holds on the heap now (the sanitizer's allocator replaces malloc's).
long long HeapInUse() {
#ifdef WORLD_TEST_UNDER_ASAN
    return static_cast<long long>(__sanitizer_get_current_allocated_bytes());
#else
    const struct mallinfo2 info = mallinfo2();
    return static_cast<long long>(info.uordblks + info.hblkhd);
#endif
}

struct EnterCounter : Component {
    int enters = 0;
    void OnTriggerEnter(Collider&) override { ++enters; }
};

// Plays one clip on the animator beside it, with a graph made for its own world, as the
// animation players make theirs.
struct ClipPlayer : Component {
    AnimationGraph graph;
    void Play(const std::shared_ptr<AnimationClip>& clip) {
        graph = AnimationGraph::Create("graph " + GetGameObject().name, GetWorld());
        graph.SetOutput("output", GetComponent<Animator>(), graph.CreateClip(clip));
        graph.Play();
    }
};

std::shared_ptr<AnimationClip> Nod() {
    const Json keys = Json::array({Json::array({0.0, {0, 0, 0}}), Json::array({1.0, {30, 0, 0}})});
    return AnimationClip::FromJson({{"length", 1.0}, {"loop", true}, {"curves", {{{"path", "Head"}, {"property", "rotation"}, {"keys", keys}}}}},
                                   "nod");
}

// One of everything that registers with a world's systems.
struct Contents {
    GameObject* walker = nullptr;
    NavMeshAgent* agent = nullptr;
    EnterCounter* counter = nullptr;
    Transform* head = nullptr;
    ParticleSystem* sparks = nullptr;
    Canvas* canvas = nullptr;
    EventSystem* eventSystem = nullptr;
};

Contents Populate(World& world, const std::shared_ptr<AnimationClip>& clip) {
    Contents c;
    GameObject* floor = world.CreateGameObject("Floor");
    floor->GetTransform().SetPosition({0, -0.1f, 0});
    floor->AddComponent<MeshFilter>()->SetMesh(Primitives::Box({4, 0.2f, 4}));
    floor->AddComponent<NavMeshFloor>();

    c.walker = world.CreateGameObject("Walker");
    c.head = &world.CreateGameObject("Head", &c.walker->GetTransform())->GetTransform();
    c.agent = c.walker->AddComponent<NavMeshAgent>();
    c.walker->AddComponent<SphereCollider>()->isTrigger = true;
    c.walker->AddComponent<Rigidbody>()->isKinematic = true;
    c.counter = c.walker->AddComponent<EnterCounter>();
    c.walker->AddComponent<Animator>();
    c.walker->AddComponent<ClipPlayer>()->Play(clip);

    world.CreateGameObject("Post")->AddComponent<SphereCollider>();
    c.sparks = world.CreateGameObject("Sparks")->AddComponent<ParticleSystem>();
    c.sparks->emission.rateOverTime = 60.0f;
    c.canvas = world.CreateGameObject("Canvas")->AddComponent<Canvas>();
    c.eventSystem = world.CreateGameObject("EventSystem")->AddComponent<EventSystem>();
    return c;
}

void RunFrames(World& world, int frames) {
    for (int i = 0; i < frames; ++i) world.RunFrame(Time::HEADLESS_FRAME);
}

class Worlds : public ::testing::Test {
protected:
    Worlds() { Time::SetHeadless(true); }
    std::shared_ptr<AnimationClip> clip = Nod();
};

}  // namespace

TEST_F(Worlds, EachStepsAndFindsOnlyWhatBelongsToIt) {
    World own;
    World current;  // made last, so the current world: nothing below is made in it
    const Contents c = Populate(own, clip);

    RunFrames(current, 3);
    EXPECT_EQ(current.OwnedSystemCount(), 0u);
    EXPECT_EQ(c.counter->enters, 0);
    EXPECT_FALSE(c.agent->IsOnNavMesh());
    EXPECT_EQ(c.sparks->ParticleCount(), 0u);
    EXPECT_EQ(c.head->LocalEulerAngles().x, 0.0f);
    EXPECT_TRUE(Canvas::RootCanvasesInDrawOrder().empty());  // the current world's
    EXPECT_EQ(EventSystem::Current(), nullptr);

    RunFrames(own, 3);
    EXPECT_EQ(c.counter->enters, 1);
    EXPECT_EQ(PhysicsSystem::ContactCount(own), 1u);
    EXPECT_TRUE(c.agent->IsOnNavMesh());
    EXPECT_GT(c.sparks->ParticleCount(), 0u);
    EXPECT_GT(c.head->LocalEulerAngles().x, 0.0f);
    EXPECT_EQ(Canvas::RootCanvasesInDrawOrder(own), std::vector<Canvas*>{c.canvas});
    EXPECT_EQ(EventSystem::Current(own), c.eventSystem);
    EXPECT_EQ(current.OwnedSystemCount(), 0u);
}

TEST_F(Worlds, AThousandWorldsComeAndGoLeavingNothingBehind) {
    // A world's content as it runs, then the world gone; the heap is read after a few worlds
    // (caches and slot tables at their size) and again after a thousand more.
    auto oneWorld = [this] {
        auto world = std::make_unique<World>();
        const Contents c = Populate(*world, clip);
        RunFrames(*world, 3);
        ASSERT_EQ(PhysicsSystem::ColliderCount(*world), 2u);
        ASSERT_EQ(PhysicsSystem::BodyCount(*world), 1u);
        ASSERT_EQ(PhysicsSystem::ContactCount(*world), 1u);
        ASSERT_EQ(NavigationSystem::FloorCount(*world), 1u);
        ASSERT_EQ(NavigationSystem::AgentCount(*world), 1u);
        ASSERT_TRUE(c.agent->IsOnNavMesh());
        ASSERT_EQ(AnimationSystem::Of(*world).GraphCount(), 1u);
        ASSERT_EQ(ParticleSimulation::SystemCount(*world), 1u);
        ASSERT_GT(c.sparks->ParticleCount(), 0u);
        ASSERT_EQ(UIRegistry::Of(*world).canvases.size(), 1u);
        ASSERT_EQ(UIRegistry::Of(*world).eventSystems.size(), 1u);
        ASSERT_EQ(world->OwnedSystemCount(), 5u);  // physics, navigation, animation, particles, UI

        // Emptied with the objects, before the systems themselves go with the world.
        world->DestroyImmediateForShutdown();
        ASSERT_EQ(PhysicsSystem::ColliderCount(*world), 0u);
        ASSERT_EQ(PhysicsSystem::BodyCount(*world), 0u);
        ASSERT_EQ(PhysicsSystem::ContactCount(*world), 0u);
        ASSERT_EQ(NavigationSystem::FloorCount(*world), 0u);
        ASSERT_EQ(NavigationSystem::AgentCount(*world), 0u);
        ASSERT_TRUE(NavigationSystem::Meshes(*world).empty());
        ASSERT_EQ(AnimationSystem::Of(*world).GraphCount(), 0u);
        ASSERT_EQ(ParticleSimulation::SystemCount(*world), 0u);
        ASSERT_TRUE(UIRegistry::Of(*world).canvases.empty());
        ASSERT_TRUE(UIRegistry::Of(*world).eventSystems.empty());
    };
    for (int i = 0; i < 20; ++i) {
        oneWorld();
        if (HasFatalFailure()) return;
    }
    const long long before = HeapInUse();
    for (int i = 0; i < 1000; ++i) {
        oneWorld();
        if (HasFatalFailure()) return;
    }
    const long long grown = HeapInUse() - before;
    // A world's content takes tens of kilobytes; a thousand of them, or of any part of them
    // left in a registry, would be far above this.
    EXPECT_LT(grown, 256 * 1024) << "the heap grew by " << grown << " bytes over 1,000 worlds";
}

TEST_F(Worlds, AGraphThatOutlivesItsWorldIsNeverEvaluatedAndGoesQuietly) {
    AnimationGraph graph;
    {
        World world;
        graph = AnimationGraph::Create("graph Leftover", &world);
        graph.Play();
        EXPECT_EQ(AnimationSystem::Of(world).GraphCount(), 1u);
    }
    World next;
    RunFrames(next, 2);
    EXPECT_EQ(next.FindSystem<AnimationSystem>(), nullptr);
    EXPECT_TRUE(graph.IsValid());
    graph.Destroy();  // its world has gone: there is nothing to leave
    EXPECT_FALSE(graph.IsValid());
}
