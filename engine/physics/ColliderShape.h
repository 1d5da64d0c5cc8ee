// ColliderShape: a collider's volume in world space, and the overlap test between two of them.
// Spheres and capsules are a segment swept by a radius (a sphere's segment is one point);
// boxes are oriented boxes. Everything here is plain math on plain values.
#pragma once

#include <glm/glm.hpp>

namespace engine {

struct ColliderShape {
    enum class Kind { Round, Box };
    Kind kind = Kind::Round;
    // Round: the segment a..b swept by radius.
    glm::vec3 a{0.0f};
    glm::vec3 b{0.0f};
    float radius = 0.0f;
    // Box: centre, unit axes (columns) and half sizes along them.
    glm::vec3 center{0.0f};
    glm::mat3 axes{1.0f};
    glm::vec3 half{0.0f};
    // World bounds of either kind.
    glm::vec3 min{0.0f};
    glm::vec3 max{0.0f};

    static ColliderShape Round(const glm::vec3& a, const glm::vec3& b, float radius);
    static ColliderShape Box(const glm::vec3& center, const glm::mat3& axes, const glm::vec3& half);
};

// True when the two volumes share a point (touching counts).
bool Overlaps(const ColliderShape& first, const ColliderShape& second);

}  // namespace engine
