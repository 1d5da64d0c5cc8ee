// Euler/quaternion conversion and scalar helpers.
#include "engine/core/MathUtil.h"

#include <algorithm>
#include <cmath>

namespace engine::Math {

// The product qy * qx * qz of the three axis rotations, written out: clips convert a rotation
// per animated part per frame, so this sits on a hot path.
glm::quat EulerToQuat(const glm::vec3& degrees) {
    // Quaternions take half the angle: a yaw of 90 gives half.y = 45 degrees, so w and y are both
    // about 0.707 and x and z are 0.
    const glm::vec3 half = glm::radians(degrees) * 0.5f;
    const float sx = std::sin(half.x), cx = std::cos(half.x);
    const float sy = std::sin(half.y), cy = std::cos(half.y);
    const float sz = std::sin(half.z), cz = std::cos(half.z);
    return glm::quat(cz * cy * cx + sz * sx * sy,   // w
                     cz * cy * sx + sz * cx * sy,   // x
                     cz * cx * sy - sz * cy * sx,   // y
                     sz * cy * cx - cz * sx * sy);  // z
}

glm::vec3 QuatToEuler(const glm::quat& q) {
    glm::mat3 m = glm::mat3_cast(glm::normalize(q));  // m[column][row]
    // Rounding can push the sine slightly past 1, where asin would return NaN.
    float sinX = std::clamp(-m[2][1], -1.0f, 1.0f);
    float x = std::asin(sinX);
    float y = 0.0f;
    float z = 0.0f;
    // Within about a quarter of a degree of pitch +90 or -90, the inputs of both atan2 calls
    // shrink towards zero, and yaw and roll turn about the same axis. Roll then stays 0 and yaw
    // takes the whole turn.
    if (std::abs(sinX) < 0.99999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        y = std::atan2(-m[0][2], m[0][0]);
    }
    glm::vec3 e = glm::degrees(glm::vec3(x, y, z));
    for (int i = 0; i < 3; ++i) {
        e[i] = Repeat(e[i], 360.0f);
        // A tiny negative angle wraps to 360 or just below it; this brings it back to 0.
        if (std::abs(e[i] - 360.0f) < 1e-4f) e[i] = 0.0f;
    }
    return e;
}

float Repeat(float t, float length) {
    // Because floor rounds down, negative values wrap upwards: Repeat(-90, 360) is -90 + 360 =
    // 270. The clamp absorbs rounding error, so the result can equal length itself.
    return std::clamp(t - std::floor(t / length) * length, 0.0f, length);
}

float DeltaAngle(float a, float b) {
    // From 350 to 10 the difference -340 wraps to 20; from 10 to 350 it is 340, which becomes -20.
    float delta = Repeat(b - a, 360.0f);
    if (delta > 180.0f) delta -= 360.0f;
    return delta;
}

float MoveTowards(float current, float target, float maxDelta) {
    if (std::abs(target - current) <= maxDelta) return target;
    return current + (target > current ? maxDelta : -maxDelta);
}

float Clamp01(float value) { return std::clamp(value, 0.0f, 1.0f); }
float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
float InverseLerp(float a, float b, float value) {
    if (a == b) return 0.0f;
    return Clamp01((value - a) / (b - a));
}
bool Approximately(float a, float b) {
    // The tolerance grows with the larger magnitude, about 0.001 at 1000; below a magnitude of 10
    // the fixed EPSILON takes over.
    return std::abs(b - a) < std::max(1e-6f * std::max(std::abs(a), std::abs(b)), EPSILON);
}

}  // namespace engine::Math
