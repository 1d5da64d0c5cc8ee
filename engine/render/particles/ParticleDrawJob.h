// Turns live particles into the renderer's billboards: world position, size and colour after
// the curves over their life. Writes exactly one draw per particle; allocates nothing.
#pragma once

#include <span>
#include <string>

#include <glm/mat4x4.hpp>

#include "engine/render/RenderFrame.h"
#include "engine/render/particles/Particle.h"
#include "engine/render/particles/ParticleModules.h"

namespace engine {

struct ParticleDrawJob {
    std::span<const Particle> particles;
    std::span<ParticleDraw> draws;  // as many as particles
    glm::mat4 simulationToWorld{1.0f};
    const ParticleColorOverLifetime* colorOverLifetime = nullptr;  // none: colours as emitted
    const ParticleSizeOverLifetime* sizeOverLifetime = nullptr;    // none: sizes as emitted

    std::string Validate() const;
    void Run() const;
};

}  // namespace engine
