// 20 live effects with 2,000 particles in all, stepped one 1/30 s frame and turned into the
// renderer's billboards. Target: 0.3 ms per frame.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/particles/ParticleSimulation.h"
#include "engine/render/particles/ParticleSystem.h"

using namespace engine;

namespace {

constexpr int EFFECT_COUNT = 20;
// With a lifetime of 1 s, 100 particles a second keep about 100 alive per effect, and 20 effects
// make the 2,000.
constexpr float PARTICLES_PER_EFFECT = 100.0f;  // steady state: rate times lifetime

void ParticleFrame(benchmark::State& state) {
    Time::SetHeadless(true);
    Random::InitState(1);
    World world;
    world.CreateScene("Bench");
    for (int i = 0; i < EFFECT_COUNT; ++i) {
        GameObject* object = world.CreateGameObject("Effect" + std::to_string(i));
        // Effects stand on a grid of five columns and four rows, 2 units apart: effect 7 is at x =
        // 4, z = 2.
        object->GetTransform().SetPosition({static_cast<float>(i % 5) * 2.0f, 1.0f, static_cast<float>(i / 5) * 2.0f});
        auto* system = object->AddComponent<ParticleSystem>();
        system->main.startLifetime = 1.0f;
        system->main.startSpeed = ParticleRange(1.0f, 3.0f);
        system->main.gravityModifier = 0.3f;
        system->main.drag = 1.0f;
        // The space alternates by twos and the shape goes by threes, so the mix repeats every six
        // effects and both shapes occur in both spaces: effect 0 is a local sphere, effect 3 a
        // world one.
        system->main.simulationSpace = i % 2 ? ParticleSpace::World : ParticleSpace::Local;
        system->shape.type = i % 3 == 0 ? ParticleShapeType::Sphere : ParticleShapeType::Cone;
        system->emission.rateOverTime = PARTICLES_PER_EFFECT;
        // Keys run over the particle's life from 0 to 1: it fades out while its size factor grows
        // from 0.5 to 1.5.
        system->colorOverLifetime.keys = {{0.0f, glm::vec4(1)}, {1.0f, glm::vec4(1, 1, 1, 0)}};
        system->sizeOverLifetime.keys = {{0.0f, 0.5f}, {1.0f, 1.5f}};
    }
    std::vector<ParticleDraw> draws;
    // Sixty frames of 1/30 s are 2 s, twice the lifetime, so births and deaths balance before
    // timing starts.
    for (int frame = 0; frame < 60; ++frame) ParticleSimulation::SimulateAll(world, Time::HEADLESS_FRAME);  // warm up
    for (auto _ : state) {
        // Clearing keeps the vector's capacity, so later frames reuse the storage.
        draws.clear();
        ParticleSimulation::SimulateAll(world, Time::HEADLESS_FRAME);
        ParticleSimulation::CollectDraws(world, draws);
        benchmark::DoNotOptimize(draws.data());
    }
    state.counters["particles"] = static_cast<double>(draws.size());
}
BENCHMARK(ParticleFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
