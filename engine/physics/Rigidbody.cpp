// Rigidbody registration with the world's physics.
#include "engine/physics/Rigidbody.h"

#include "engine/assets/Fields.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsSystem.h"

namespace engine {

Rigidbody::~Rigidbody() { PhysicsSystem::Unregister(*this); }

void Rigidbody::Awake() {
    if (World* world = World::Current()) PhysicsSystem::Attach(*world);
}

void Rigidbody::OnEnable() { PhysicsSystem::Register(*this); }
void Rigidbody::OnDisable() { PhysicsSystem::Unregister(*this); }

void Rigidbody::Serialize(Fields& fields) {
    fields.Field("velocity", velocity);
    fields.Field("isKinematic", isKinematic);
}

}  // namespace engine
