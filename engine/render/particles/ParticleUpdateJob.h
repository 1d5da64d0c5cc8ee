// Moves live particles on by one step: ages them, applies gravity and drag, and drops the
// ones whose life is over by moving the last live particle into their place (order is not
// kept). Allocates nothing.
#pragma once

#include <cstddef>
#include <span>
#include <string>

#include <glm/vec3.hpp>

#include "engine/render/particles/Particle.h"

namespace engine {

struct ParticleUpdateJob {
    std::span<Particle> particles;  // the live particles; survivors end up at the front
    float deltaTime = 0.0f;         // seconds
    glm::vec3 gravity{0.0f};        // acceleration in the simulation space, m/s^2
    float drag = 0.0f;              // share of the speed lost per second

    std::string Validate() const;
    // The number of particles still alive; they are particles[0 .. result).
    std::size_t Run() const;
};

}  // namespace engine
