// View-volume planes and sphere tests.
#include "engine/render/Frustum.h"

#include <glm/geometric.hpp>
#include <glm/matrix.hpp>

namespace engine {

// Derives culling planes from the rows of the matrix and tests spheres against them; the planes
// are normalised once here, so the test can compare plain distances with the radius.
Frustum Frustum::FromViewProjection(const glm::mat4& viewProjection) {
    const glm::mat4 m = glm::transpose(viewProjection);  // rows of the matrix as columns
    Frustum frustum;
    // The near plane is the third row alone because clip depth starts at 0, not at -w.
    frustum.planes = {m[3] + m[0], m[3] - m[0], m[3] + m[1], m[3] - m[1], m[2], m[3] - m[2]};
    for (glm::vec4& plane : frustum.planes) plane /= glm::length(glm::vec3(plane));
    return frustum;
}

bool Frustum::IntersectsSphere(glm::vec3 center, float radius) const {
    for (const glm::vec4& plane : planes) {
        if (glm::dot(glm::vec3(plane), center) + plane.w < -radius) return false;
    }
    return true;
}

}  // namespace engine
