// Collider: a trigger volume on an object, placed through its transform. Only trigger contacts
// exist: every physics step, each pair of enabled colliders on active objects in which at least
// one is a trigger and whose volumes overlap is in contact, and both objects hear of it through
// OnTriggerEnter / OnTriggerStay / OnTriggerExit. Disabling a collider (or deactivating or
// destroying its object) ends its contacts without an exit; enabled again inside another, it
// enters again.
#pragma once

#include <cstdint>

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/physics/ColliderShape.h"

namespace engine {

class Collider : public Component {
public:
    ~Collider() override;

    glm::vec3 center{0.0f};  // local offset of the volume's centre
    bool isTrigger = false;

    // The volume in world space, as the transform places it now.
    virtual ColliderShape WorldShape() const = 0;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Serialize(Fields& fields) override;

private:
    friend class PhysicsSystem;
    uint32_t physicsIndex = UINT32_MAX;  // its place among its world's registered colliders
};

}  // namespace engine
