// The list of live particle systems and the per-frame passes over it.
#include "engine/render/particles/ParticleSimulation.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/render/particles/ParticleSystem.h"

namespace engine {

ParticleSimulation& ParticleSimulation::Instance() {
    static ParticleSimulation system;
    return system;
}

std::vector<ParticleSystem*>& ParticleSimulation::Systems() {
    static std::vector<ParticleSystem*> systems;
    return systems;
}

void ParticleSimulation::Attach(World& world) { world.AddSystem(&Instance()); }

void ParticleSimulation::Register(ParticleSystem* system) {
    auto& systems = Systems();
    if (std::find(systems.begin(), systems.end(), system) == systems.end()) systems.push_back(system);
}

void ParticleSimulation::Unregister(ParticleSystem* system) {
    auto& systems = Systems();
    systems.erase(std::remove(systems.begin(), systems.end(), system), systems.end());
}

void ParticleSimulation::SimulateAll(const World& world, float deltaTime) {
    for (ParticleSystem* system : Systems())
        if (system->world == &world && system->IsActiveAndEnabled()) system->Simulate(deltaTime);
}

void ParticleSimulation::CollectDraws(const World& world, std::vector<ParticleDraw>& out) {
    for (const ParticleSystem* system : Systems())
        if (system->world == &world && system->rendererEnabled && system->IsActiveAndEnabled()) system->AppendDraws(out);
}

void ParticleSimulation::OnAnimate(World& world) { SimulateAll(world, Time::DeltaTime()); }

}  // namespace engine
