// Collider registration with the world's physics.
#include "engine/physics/Collider.h"

#include "engine/assets/Fields.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsSystem.h"

namespace engine {

Collider::~Collider() { PhysicsSystem::Unregister(*this); }

// The world's physics is made here, so it takes its place in the frame when first needed.
void Collider::Awake() {
    if (World* world = GetWorld()) PhysicsSystem::Of(*world);
}

void Collider::OnEnable() { PhysicsSystem::Register(*this); }
void Collider::OnDisable() { PhysicsSystem::Unregister(*this); }

void Collider::Serialize(Fields& fields) {
    fields.Field("center", center);
    fields.Field("isTrigger", isTrigger);
}

}  // namespace engine
