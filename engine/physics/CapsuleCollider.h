// CapsuleCollider: a capsule of `radius` and overall `height` (caps included) along a local
// axis (`direction` 0 = x, 1 = y, 2 = z) through `center`. A height below twice the radius
// makes it a ball. The scale along the axis scales the height, the larger of the other two
// the radius.
#pragma once

#include "engine/physics/Collider.h"

namespace engine {

class CapsuleCollider : public Collider {
public:
    float radius = 0.5f;  // metres, local
    float height = 2.0f;  // metres, local, end to end
    int direction = 1;    // 0 = x, 1 = y, 2 = z

    ColliderShape WorldShape() const override;
    void Serialize(Fields& fields) override;
};

}  // namespace engine
