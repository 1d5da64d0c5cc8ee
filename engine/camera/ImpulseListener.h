// ImpulseListener: on a real camera, makes the brain add the running impulses of every live
// impulse source to the camera's position.
#pragma once

#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace engine {

class ImpulseListener : public Component {
public:
    float gain = 1.0f;  // multiplies every impulse heard

    glm::vec3 Displacement() const;

    void Serialize(Fields& fields) override;
};

}  // namespace engine
