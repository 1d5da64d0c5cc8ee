// SphereCollider: a ball of `radius` around `center`; its object's largest scale scales it.
#pragma once

#include "engine/physics/Collider.h"

namespace engine {

class SphereCollider : public Collider {
public:
    float radius = 0.5f;  // metres, local

    ColliderShape WorldShape() const override;
    void Serialize(Fields& fields) override;
};

}  // namespace engine
