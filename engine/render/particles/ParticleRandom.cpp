// Even directions and points in a ball for the particle emitters.
#include "engine/render/particles/ParticleRandom.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>

namespace engine {

glm::vec3 ParticleRandom::OnUnitSphere() {
    // Even in height and in angle around the axis: even over the sphere's surface.
    const float y = Value() * 2.0f - 1.0f;
    const float turn = Value() * glm::two_pi<float>();
    const float ring = std::sqrt(std::max(0.0f, 1.0f - y * y));
    return {ring * std::cos(turn), y, ring * std::sin(turn)};
}

glm::vec3 ParticleRandom::InsideUnitSphere() {
    // The cube root spreads points evenly through the volume, not bunched at the centre.
    return OnUnitSphere() * std::cbrt(Value());
}

}  // namespace engine
