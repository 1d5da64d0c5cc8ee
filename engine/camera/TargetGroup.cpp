// Weighted centre and extent of a target group.
#include "engine/camera/TargetGroup.h"

#include <algorithm>

#include "engine/assets/Fields.h"
#include "engine/core/GameObject.h"

namespace engine {

// Reduces several weighted targets to one point and a radius about it. Position and Radius skip
// the same targets, those that are gone or weigh nothing, so the radius covers just the targets
// that shaped the centre.
void TargetGroup::Target::Serialize(Fields& f) {
    f.Field("target", target);
    f.Field("weight", weight);
    f.Field("radius", radius);
}

glm::vec3 TargetGroup::Position() const {
    glm::vec3 sum(0.0f);
    float weights = 0.0f;
    for (const Target& t : targets) {
        const Transform* transform = t.target.Get();
        if (!transform || t.weight <= 0.0f) continue;
        sum += transform->Position() * t.weight;
        weights += t.weight;
    }
    if (weights <= 0.0f) return GetTransform().Position();
    // Weights 1 and 3 at x = 0 and x = 8 give 24 / 4 = 6.
    return sum / weights;
}

float TargetGroup::Radius() const {
    const glm::vec3 centre = Position();
    float radius = 0.0f;
    for (const Target& t : targets) {
        const Transform* transform = t.target.Get();
        if (!transform || t.weight <= 0.0f) continue;
        // With that centre and radii of 0.5, the targets reach 6.5 and 2.5, so the result is 6.5.
        radius = std::max(radius, glm::length(transform->Position() - centre) + t.radius);
    }
    return radius;
}

void TargetGroup::Serialize(Fields& f) { f.Field("targets", targets); }

glm::vec3 TargetPoint(const Transform& target) {
    if (const auto* group = target.GetGameObject().GetComponent<TargetGroup>()) return group->Position();
    return target.Position();
}

}  // namespace engine
