// ParticleSimulation: the particle phase of the frame. Steps every live particle system of the
// world on scaled time in the animation phase, in the order the systems awoke, and hands
// their billboards to the scene renderer. Shared by all worlds; systems attach it when they
// awake and register themselves for their whole life.
#pragma once

#include <vector>

#include "engine/core/FrameSystem.h"
#include "engine/render/RenderFrame.h"

namespace engine {

class ParticleSystem;

class ParticleSimulation : public FrameSystem {
public:
    // Registers the phase with the world once; later calls do nothing.
    static void Attach(World& world);
    static void Register(ParticleSystem* system);
    static void Unregister(ParticleSystem* system);

    // Steps every active and enabled system of the world by deltaTime seconds.
    static void SimulateAll(const World& world, float deltaTime);
    // Adds the billboards of every active, enabled and drawn system of the world to out.
    static void CollectDraws(const World& world, std::vector<ParticleDraw>& out);

    void OnAnimate(World& world) override;

private:
    static ParticleSimulation& Instance();
    static std::vector<ParticleSystem*>& Systems();
};

}  // namespace engine
