// The ball in world space.
#include "engine/physics/SphereCollider.h"

#include <algorithm>

#include "engine/assets/Fields.h"
#include "engine/core/Transform.h"

namespace engine {

ColliderShape SphereCollider::WorldShape() const {
    const glm::mat4 m = GetTransform().LocalToWorldMatrix();
    // The columns' lengths are the scales along the three axes. A ball cannot stretch, so a radius
    // of 0.5 under scales 1, 2, 1 becomes 1.
    const float scale = std::max({glm::length(glm::vec3(m[0])), glm::length(glm::vec3(m[1])), glm::length(glm::vec3(m[2]))});
    const glm::vec3 c(m * glm::vec4(center, 1.0f));
    // Passing one point twice lets Overlaps skip the segment search against boxes.
    return ColliderShape::Round(c, c, std::abs(radius) * scale);
}

void SphereCollider::Serialize(Fields& fields) {
    Collider::Serialize(fields);
    fields.Field("radius", radius);
}

}  // namespace engine
