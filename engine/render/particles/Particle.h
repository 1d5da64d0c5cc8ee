// One live particle, as the particle jobs read and write it. Positions and velocities are in
// the system's simulation space (its object's local space, or the world).
#pragma once

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace engine {

struct Particle {
    glm::vec3 position{0.0f};  // metres
    float age = 0.0f;          // seconds since it was emitted
    glm::vec3 velocity{0.0f};  // metres per second
    float lifetime = 1.0f;     // seconds it lives; it is gone once age reaches it
    glm::vec4 color{1.0f};     // start colour
    float size = 1.0f;         // start size, metres across
};

}  // namespace engine
