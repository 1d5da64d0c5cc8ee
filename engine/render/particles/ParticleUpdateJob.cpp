// One step of particle motion.
#include "engine/render/particles/ParticleUpdateJob.h"

#include <cmath>

namespace engine {

std::string ParticleUpdateJob::Validate() const {
    if (!(deltaTime >= 0.0f)) return "the step must not be negative";
    if (!(drag >= 0.0f)) return "drag must not be negative";
    return {};
}

std::size_t ParticleUpdateJob::Run() const {
    const float keep = std::exp(-drag * deltaTime);  // the same loss whatever the frame rate
    const glm::vec3 gained = gravity * deltaTime;
    std::size_t live = particles.size();
    std::size_t i = 0;
    while (i < live) {
        Particle& p = particles[i];
        p.age += deltaTime;
        if (p.age >= p.lifetime) {
            p = particles[--live];  // looked at again in this same pass
            continue;
        }
        p.velocity = (p.velocity + gained) * keep;
        p.position += p.velocity * deltaTime;
        ++i;
    }
    return live;
}

}  // namespace engine
