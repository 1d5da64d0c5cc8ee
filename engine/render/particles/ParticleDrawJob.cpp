// Billboards from particles.
#include "engine/render/particles/ParticleDrawJob.h"

namespace engine {

// Turns each live particle into one billboard at the same index. Validate compares the two sizes
// because Run indexes draws by the particle's position.
std::string ParticleDrawJob::Validate() const {
    if (draws.size() != particles.size()) return "one draw per particle is required";
    return {};
}

void ParticleDrawJob::Run() const {
    const bool colorCurve = colorOverLifetime && !colorOverLifetime->keys.empty();
    const bool sizeCurve = sizeOverLifetime && !sizeOverLifetime->keys.empty();
    for (std::size_t i = 0; i < particles.size(); ++i) {
        const Particle& p = particles[i];
        // Share of life used, the curves' time: age 1 s of 4 gives 0.25. ParticleEmitJob's floor
        // of 1e-3 on lifetime keeps the divisor above zero.
        const float life = p.age / p.lifetime;
        ParticleDraw& d = draws[i];
        d.position = glm::vec3(simulationToWorld * glm::vec4(p.position, 1.0f));
        d.size = sizeCurve ? p.size * sizeOverLifetime->Evaluate(life) : p.size;
        d.color = colorCurve ? p.color * colorOverLifetime->Evaluate(life) : p.color;
    }
}

}  // namespace engine
