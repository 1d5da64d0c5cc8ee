// Rigidbody registration with the world's physics.
#include "engine/physics/Rigidbody.h"

#include "engine/assets/Fields.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsSystem.h"

namespace engine {

Rigidbody::~Rigidbody() { PhysicsSystem::Unregister(*this); }

// The world's physics is made here, so it takes its place in the frame when first needed.
void Rigidbody::Awake() {
    if (World* world = GetWorld()) PhysicsSystem::Of(*world);
}

void Rigidbody::OnEnable() { PhysicsSystem::Register(*this); }
void Rigidbody::OnDisable() { PhysicsSystem::Unregister(*this); }

void Rigidbody::Serialize(Fields& fields) {
    fields.Field("velocity", velocity);
    fields.Field("isKinematic", isKinematic);
}

}  // namespace engine
