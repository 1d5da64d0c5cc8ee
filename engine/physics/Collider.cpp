// Collider registration with the world's physics.
#include "engine/physics/Collider.h"

#include "engine/assets/Fields.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsSystem.h"

namespace engine {

Collider::~Collider() { PhysicsSystem::Unregister(*this); }

void Collider::Awake() {
    if (World* world = World::Current()) PhysicsSystem::Attach(*world);
}

void Collider::OnEnable() { PhysicsSystem::Register(*this); }
void Collider::OnDisable() { PhysicsSystem::Unregister(*this); }

void Collider::Serialize(Fields& fields) {
    fields.Field("center", center);
    fields.Field("isTrigger", isTrigger);
}

}  // namespace engine
