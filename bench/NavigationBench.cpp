// Navigation on a stage-sized floor (two 10 x 60 m platforms joined by a 30 x 6 m crossing):
// baking its mesh (target 50 ms, it is baked at scene load) and one crowd update of 40 agents
// walking to random points (target 200 us).
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshBuilder.h"
#include "engine/nav/NavMeshFloor.h"
#include "engine/nav/NavigationSystem.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/Primitives.h"

using namespace engine;

namespace {

struct FloorPiece {
    glm::vec3 center;
    glm::vec3 size;
};
// Each piece is 1 m thick and centred at y = -0.5, so the walkable tops lie at y = 0, the height
// SomewhereOnTheFloor returns. The platforms span x -15 to -5 and 5 to 15; the crossing spans x
// -15 to 15 at z 17 to 23, so it overlaps both and is the only way over the 10 m gap.
const FloorPiece STAGE[] = {{{-10, -0.5f, 0}, {10, 1, 60}}, {{10, -0.5f, 0}, {10, 1, 60}}, {{0, -0.5f, 20}, {30, 1, 6}}};

glm::vec3 SomewhereOnTheFloor() {
    // The crossing is index 2, outside these bounds, so points are drawn on the platforms only.
    const FloorPiece& p = STAGE[Random::Range(0, 1)];
    // The offsets keep a point at least 1 m from a platform's sides and 2 m from its ends. Braces
    // evaluate left to right, so x is drawn before z and a seed gives the same points.
    return {p.center.x + Random::Range(-4.0f, 4.0f), 0.0f, Random::Range(-28.0f, 28.0f)};
}

void BakeStageMesh(benchmark::State& state) {
    NavMeshGeometry geometry;
    for (const FloorPiece& p : STAGE) geometry.Add(Primitives::Box(p.size), glm::translate(glm::mat4(1.0f), p.center));
    int polygons = 0;
    for (auto _ : state) {
        auto mesh = NavMeshBuilder::Build(geometry);
        // A bake that returns null reports 0 polygons instead of ending the run.
        polygons = mesh ? mesh->PolygonCount() : 0;
        benchmark::DoNotOptimize(mesh);
    }
    state.counters["polygons"] = polygons;
}
BENCHMARK(BakeStageMesh)->Unit(benchmark::kMillisecond);

void CrowdUpdate40(benchmark::State& state) {
    Time::SetHeadless(true);
    // Seeded before the first random draw, so positions, speeds and destinations follow one fixed
    // sequence.
    Random::InitState(11);
    World world;
    world.CreateScene("Bench");
    for (const FloorPiece& p : STAGE) {
        GameObject* floor = world.CreateGameObject("Floor");
        floor->GetTransform().SetPosition(p.center);
        floor->AddComponent<MeshFilter>()->SetMesh(Primitives::Box(p.size));
        floor->AddComponent<NavMeshFloor>();
    }
    std::vector<NavMeshAgent*> agents;
    for (int i = 0; i < 40; ++i) {
        GameObject* o = world.CreateGameObject("Agent" + std::to_string(i));
        o->GetTransform().SetPosition(SomewhereOnTheFloor());
        auto* agent = o->AddComponent<NavMeshAgent>();
        agent->radius = 0.35f;
        agent->speed = Random::Range(1.0f, 3.0f);
        agents.push_back(agent);
    }
    // The floors must be in the world by now, and this comes before the first SetDestination so
    // that agents plan on a ready mesh.
    NavigationSystem::EnsureReady(world);
    for (NavMeshAgent* agent : agents) agent->SetDestination(SomewhereOnTheFloor());
    for (int i = 0; i < 10; ++i) NavigationSystem::Step(world, Time::HEADLESS_FRAME);  // paths found
    int frame = 0;
    for (auto _ : state) {
        NavigationSystem::Step(world, Time::HEADLESS_FRAME);
        // A few new destinations each frame keep paths being planned, as bystanders do.
        NavMeshAgent* agent = agents[static_cast<size_t>(frame++ % 40)];
        // One agent is looked at per frame, in turn: frame 41 checks agent 1. An agent is
        // therefore checked every 40 frames, and at most one new destination is set per step.
        if (agent->RemainingDistance() < 0.5f) agent->SetDestination(SomewhereOnTheFloor());
    }
}
BENCHMARK(CrowdUpdate40)->Unit(benchmark::kMicrosecond);

}  // namespace
