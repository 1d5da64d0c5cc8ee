// BoxCollider: a box of `size` around `center`, turned and scaled with its object.
#pragma once

#include "engine/physics/Collider.h"

namespace engine {

class BoxCollider : public Collider {
public:
    glm::vec3 size{1.0f};  // metres, local

    ColliderShape WorldShape() const override;
    void Serialize(Fields& fields) override;
};

}  // namespace engine
