// CameraState: where a camera is, where it looks and its lens; what virtual cameras produce
// and the brain blends.
#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

struct CameraState {
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    float fieldOfView = 60.0f;  // vertical, degrees

    // weight 0 gives a, 1 gives b; rotation takes the shortest way.
    static CameraState Lerp(const CameraState& a, const CameraState& b, float weight) {
        CameraState out;
        out.position = glm::mix(a.position, b.position, weight);
        out.rotation = glm::normalize(glm::slerp(a.rotation, b.rotation, weight));
        out.fieldOfView = a.fieldOfView + (b.fieldOfView - a.fieldOfView) * weight;
        return out;
    }
};

}  // namespace engine
