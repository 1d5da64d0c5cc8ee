// Rigidbody: a velocity for its object. Each physics step, before contacts are found, a body
// that is not kinematic moves its object by velocity times the step. There are no forces,
// gravity or collisions: bodies pass through everything, and only triggers report.
#pragma once

#include <glm/vec3.hpp>

#include "engine/core/Component.h"

namespace engine {

class Rigidbody : public Component {
public:
    ~Rigidbody() override;

    glm::vec3 velocity{0.0f};  // metres per second, world
    bool isKinematic = false;  // true: moved by code alone, the velocity is only kept

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Serialize(Fields& fields) override;
};

}  // namespace engine
