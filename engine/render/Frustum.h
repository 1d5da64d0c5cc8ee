// The six planes of a camera's view volume, for culling draws that cannot be seen.
#pragma once

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <array>

namespace engine {

class Frustum {
public:
    // From projection * view with depth 0..1 (CameraData::ProjectionMatrix).
    static Frustum FromViewProjection(const glm::mat4& viewProjection);

    // False only when the sphere lies wholly outside one plane (conservative near corners).
    bool IntersectsSphere(glm::vec3 center, float radius) const;

private:
    std::array<glm::vec4, 6> planes{};  // inside where dot(plane.xyz, p) + plane.w >= 0
};

}  // namespace engine
