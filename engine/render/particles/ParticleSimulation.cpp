// The list of one world's live particle systems and the per-frame passes over it.
#include "engine/render/particles/ParticleSimulation.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/render/particles/ParticleSystem.h"

namespace engine {

// Keeps one list of particle systems per world and runs the step and draw passes over it. Systems
// enter in Awake and leave in their destructor, so disabled ones stay listed and both passes test
// for them. Register goes through Of, which creates the simulation if needed; the others use
// FindSystem and treat a missing one as nothing to do.
ParticleSimulation& ParticleSimulation::Of(World& world) { return world.System<ParticleSimulation>(); }

void ParticleSimulation::Register(ParticleSystem& system) {
    World* world = system.GetWorld();
    if (!world) return;
    auto& systems = Of(*world).systems;
    // A repeated Register changes nothing, so a system is not stepped twice in one pass.
    if (std::find(systems.begin(), systems.end(), &system) == systems.end()) systems.push_back(&system);
}

void ParticleSimulation::Unregister(ParticleSystem& system) {
    const World* world = system.GetWorld();
    if (auto* simulation = world ? world->FindSystem<ParticleSimulation>() : nullptr) std::erase(simulation->systems, &system);
}

void ParticleSimulation::SimulateAll(const World& world, float deltaTime) {
    const auto* simulation = world.FindSystem<ParticleSimulation>();
    if (!simulation) return;
    // Walks the vector itself, so nothing called from Simulate may register or unregister a
    // system: that would invalidate the loop's iterators.
    for (ParticleSystem* system : simulation->systems)
        if (system->IsActiveAndEnabled()) system->Simulate(deltaTime);
}

void ParticleSimulation::CollectDraws(const World& world, std::vector<ParticleDraw>& out) {
    const auto* simulation = world.FindSystem<ParticleSimulation>();
    if (!simulation) return;
    for (const ParticleSystem* system : simulation->systems)
        if (system->rendererEnabled && system->IsActiveAndEnabled()) system->AppendDraws(out);
}

size_t ParticleSimulation::SystemCount(const World& world) {
    const auto* simulation = world.FindSystem<ParticleSimulation>();
    return simulation ? simulation->systems.size() : 0;
}

void ParticleSimulation::OnAnimate(World& world) { SimulateAll(world, Time::DeltaTime()); }

}  // namespace engine
