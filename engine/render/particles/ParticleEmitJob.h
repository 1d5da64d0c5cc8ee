// Emits new particles: each gets a start point and direction from the emitter's shape, and
// its speed, lifetime, size and colour drawn from the main settings' ranges. Writes exactly
// out.size() particles; allocates nothing.
#pragma once

#include <span>
#include <string>

#include <glm/mat4x4.hpp>

#include "engine/render/particles/Particle.h"
#include "engine/render/particles/ParticleModules.h"
#include "engine/render/particles/ParticleRandom.h"

namespace engine {

struct ParticleEmitJob {
    const ParticleMain* main = nullptr;
    const ParticleShape* shape = nullptr;
    // From the emitter's own space into the simulation space: identity when the particles
    // live in the object's local space, the object's local-to-world matrix when in the world.
    glm::mat4 emitterToSimulation{1.0f};
    ParticleRandom* random = nullptr;
    std::span<Particle> out;

    // Empty when the job can run; otherwise what is wrong.
    std::string Validate() const;
    void Run() const;
};

}  // namespace engine
