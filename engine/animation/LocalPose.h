// LocalPose: one transform's local placement as the animation jobs read and write it, and the
// bits that say which of its three channels a clip animates.
#pragma once

#include <cstdint>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

struct LocalPose {
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 scale{1.0f};
};

// Channel bits, one per animatable property of a transform.
enum PoseChannel : uint8_t {
    POSE_POSITION = 1,
    POSE_ROTATION = 2,
    POSE_SCALE = 4,
};

}  // namespace engine
