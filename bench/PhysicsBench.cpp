// One physics step of a stage's worth of colliders: 300 (boxes, balls and capsules, half of
// them triggers), of which 50 move by their bodies' velocities. Target: 50 us.
// Tearing down a world of N overlapping trigger balls, each touching the 16 on either side of
// it: the cost must grow with N and the contacts, not with N times all the contacts. Target:
// 20,000 in well under a second. The balls are the scene's roots, or all children of one root
// (which leaves out the world's own work of taking N roots off the scene one by one).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

using namespace engine;

namespace {

constexpr int STATIC_COUNT = 250;
constexpr int MOVING_COUNT = 50;

glm::vec3 SomewhereOnAStage() { return {Random::Range(-10.0f, 10.0f), 0.5f, Random::Range(-30.0f, 30.0f)}; }

void PhysicsStep300(benchmark::State& state) {
    Time::SetHeadless(true);
    Random::InitState(7);
    World world;
    world.CreateScene("Bench");
    for (int i = 0; i < STATIC_COUNT; ++i) {
        GameObject* o = world.CreateGameObject("Static" + std::to_string(i));
        o->GetTransform().SetPosition(SomewhereOnAStage());
        o->GetTransform().SetLocalEulerAngles({0, Random::Range(0.0f, 90.0f), 0});
        if (i % 3 == 0) o->AddComponent<BoxCollider>()->size = {1.0f, 1.0f, 0.5f};
        else if (i % 3 == 1) o->AddComponent<SphereCollider>()->isTrigger = true;  // pick-ups
        else o->AddComponent<BoxCollider>()->isTrigger = (i % 2 == 0);            // areas and props
    }
    std::vector<Rigidbody*> movers;
    for (int i = 0; i < MOVING_COUNT; ++i) {
        GameObject* o = world.CreateGameObject("Mover" + std::to_string(i));
        o->GetTransform().SetPosition(SomewhereOnAStage());
        auto* capsule = o->AddComponent<CapsuleCollider>();
        capsule->radius = 0.35f;
        capsule->height = 1.6f;
        capsule->isTrigger = (i % 2 == 0);
        auto* body = o->AddComponent<Rigidbody>();
        body->velocity = {Random::Range(-2.0f, 2.0f), 0.0f, Random::Range(-4.0f, 4.0f)};
        movers.push_back(body);
    }
    PhysicsSystem::Step(world);
    int steps = 0;
    for (auto _ : state) {
        PhysicsSystem::Step(world);
        if (++steps % 250 == 0)  // every 5 s the movers turn back, so they stay on the stage
            for (Rigidbody* body : movers) body->velocity = -body->velocity;
    }
    state.counters["contacts"] = static_cast<double>(PhysicsSystem::ContactCount(world));
}
BENCHMARK(PhysicsStep300)->Unit(benchmark::kMicrosecond);

constexpr int NEIGHBOURS_EACH_SIDE = 16;

// A row of balls of radius 0.5 along z, so close that each overlaps its 16 neighbours on
// either side; one step finds the contacts, then the destruction of the world is timed.
void PhysicsTeardown(benchmark::State& state) {
    Time::SetHeadless(true);
    const int count = static_cast<int>(state.range(0));
    const float spacing = 1.0f / (NEIGHBOURS_EACH_SIDE + 0.5f);
    size_t contacts = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto world = std::make_unique<World>();
        world->CreateScene("Bench");
        Transform* row = state.range(1) ? &world->CreateGameObject("Row")->GetTransform() : nullptr;
        for (int i = 0; i < count; ++i) {
            GameObject* o = world->CreateGameObject("Ball" + std::to_string(i), row);
            o->GetTransform().SetPosition({0.0f, 0.0f, static_cast<float>(i) * spacing});
            o->AddComponent<SphereCollider>()->isTrigger = true;
        }
        PhysicsSystem::Step(*world);
        contacts = PhysicsSystem::ContactCount(*world);
        state.ResumeTiming();
        world.reset();
    }
    state.counters["contacts"] = static_cast<double>(contacts);
}
BENCHMARK(PhysicsTeardown)
    ->ArgsProduct({{1000, 10000, 20000}, {0, 1}})
    ->ArgNames({"colliders", "underOneRoot"})->Unit(benchmark::kMillisecond);

}  // namespace
