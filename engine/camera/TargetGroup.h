// TargetGroup: several weighted targets that virtual cameras follow or look at as one point,
// their weighted centre. Put it on an object and use that object's transform as the target.
#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Transform.h"

namespace engine {

class TargetGroup : public Component {
public:
    struct Target {
        Handle<Transform> target;
        float weight = 1.0f;
        float radius = 0.5f;  // metres

        void Serialize(Fields& fields);
    };

    std::vector<Target> targets;

    // The weighted centre of the live targets with a positive weight; the group's own
    // position when there is none.
    glm::vec3 Position() const;
    // The radius of the smallest sphere about Position() holding every counted target's sphere.
    float Radius() const;

    void Serialize(Fields& fields) override;
};

// The point a camera aims for on a target: a group's centre, or the transform's position.
glm::vec3 TargetPoint(const Transform& target);

}  // namespace engine
