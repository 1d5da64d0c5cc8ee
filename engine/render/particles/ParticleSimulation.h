// ParticleSimulation: one world's particle phase. Steps every live particle system of the world
// on scaled time in the animation phase, in the order the systems awoke, and hands their
// billboards to the scene renderer. Each world owns its simulation (World::System), made when
// its first particle system awakes; a system registers with the world of its own object for
// its whole life.
#pragma once

#include <cstddef>
#include <vector>

#include "engine/core/FrameSystem.h"
#include "engine/render/RenderFrame.h"

namespace engine {

class ParticleSystem;

class ParticleSimulation : public FrameSystem {
public:
    // The world's simulation, made (and put into the world's frame) on first use.
    static ParticleSimulation& Of(World& world);
    static void Register(ParticleSystem& system);
    static void Unregister(ParticleSystem& system);

    // Steps every active and enabled system of the world by deltaTime seconds.
    static void SimulateAll(const World& world, float deltaTime);
    // Adds the billboards of every active, enabled and drawn system of the world to out.
    static void CollectDraws(const World& world, std::vector<ParticleDraw>& out);
    // The systems registered with the world now; 0 when it has no simulation.
    static size_t SystemCount(const World& world);

    void OnAnimate(World& world) override;

private:
    std::vector<ParticleSystem*> systems;  // in the order they awoke
};

}  // namespace engine
