// Math helpers for the engine's conventions: y up, left-handed, angles in degrees.
// A positive yaw turns clockwise seen from above: yaw +90 maps (0,0,1) to (1,0,0).
#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine::Math {

constexpr float EPSILON = 1e-5f;

// Euler angles in degrees, applied z, then x, then y (roll, pitch, yaw).
glm::quat EulerToQuat(const glm::vec3& degrees);
// The inverse of EulerToQuat; each angle in [0, 360).
glm::vec3 QuatToEuler(const glm::quat& q);

float Repeat(float t, float length);
// Shortest signed difference from a to b, in (-180, 180].
float DeltaAngle(float a, float b);
float MoveTowards(float current, float target, float maxDelta);
float Clamp01(float value);
float Lerp(float a, float b, float t);
float InverseLerp(float a, float b, float value);
bool Approximately(float a, float b);

}  // namespace engine::Math
