// The box in world space.
#include "engine/physics/BoxCollider.h"

#include "engine/assets/Fields.h"
#include "engine/core/Transform.h"

namespace engine {

// Splits each matrix column into a unit axis and a scale, so a size of 2 on an axis scaled by 3
// gives a half extent of 3.
ColliderShape BoxCollider::WorldShape() const {
    const glm::mat4 m = GetTransform().LocalToWorldMatrix();
    glm::mat3 axes(1.0f);
    glm::vec3 half(0.0f);
    for (int k = 0; k < 3; ++k) {
        const glm::vec3 column(m[k]);
        const float scale = glm::length(column);
        // An axis scaled to nothing becomes zero, which avoids dividing by zero.
        axes[k] = scale > 1e-9f ? column / scale : glm::vec3(0.0f);
        half[k] = 0.5f * std::abs(size[k]) * scale;
    }
    return ColliderShape::Box(glm::vec3(m * glm::vec4(center, 1.0f)), axes, half);
}

void BoxCollider::Serialize(Fields& fields) {
    Collider::Serialize(fields);
    fields.Field("size", size);
}

}  // namespace engine
