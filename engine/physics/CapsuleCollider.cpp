// The capsule in world space.
#include "engine/physics/CapsuleCollider.h"

#include <algorithm>

#include "engine/assets/Fields.h"
#include "engine/core/Transform.h"

namespace engine {

// Describes the capsule as a segment between its two cap centres plus a radius, both scaled with
// the object.
ColliderShape CapsuleCollider::WorldShape() const {
    const glm::mat4 m = GetTransform().LocalToWorldMatrix();
    // Code can set any direction, and Serialize checks it only when reading.
    const int axis = std::clamp(direction, 0, 2);
    const glm::vec3 along(m[axis]);
    const float axisScale = glm::length(along);
    const float sideScale = std::max(glm::length(glm::vec3(m[(axis + 1) % 3])), glm::length(glm::vec3(m[(axis + 2) % 3])));
    const float r = std::abs(radius) * sideScale;
    // Takes one cap off half the height: height 2 and radius 0.5, unscaled, leave 0.5. Height 0.8
    // would leave -0.1, so 0 is used and both ends meet.
    const float halfSegment = std::max(0.5f * std::abs(height) * axisScale - r, 0.0f);
    const glm::vec3 c(m * glm::vec4(center, 1.0f));
    const glm::vec3 unit = axisScale > 1e-9f ? along / axisScale : glm::vec3(0.0f);
    return ColliderShape::Round(c - unit * halfSegment, c + unit * halfSegment, r);
}

void CapsuleCollider::Serialize(Fields& fields) {
    Collider::Serialize(fields);
    fields.Field("radius", radius);
    fields.Field("height", height);
    fields.Field("direction", direction);
    // A bad value is reported and replaced by y.
    if (fields.IsReading() && (direction < 0 || direction > 2)) {
        fields.Error("direction must be 0 (x), 1 (y) or 2 (z)");
        direction = 1;
    }
}

}  // namespace engine
