// NavMeshHit: the answer of a navigation-mesh point query.
#pragma once

#include <glm/vec3.hpp>

namespace engine {

struct NavMeshHit {
    glm::vec3 position{0.0f};  // the point found on the mesh
    float distance = 0.0f;     // metres from the point asked about
    bool hit = false;
};

}  // namespace engine
