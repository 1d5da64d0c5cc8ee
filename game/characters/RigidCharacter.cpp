// Velocity into the rigid body.
#include "game/characters/RigidCharacter.h"

#include "engine/assets/Fields.h"

namespace game {

// Passes each velocity on to the rigid body behind the handle; while the handle yields none, the
// velocity is dropped.
void RigidCharacter::SetVelocity(const glm::vec3& vel) {
    if (engine::Rigidbody* body = rigid.Get()) body->velocity = vel;
}

void RigidCharacter::Serialize(engine::Fields& fields) {
    AnimationCharacter::Serialize(fields);
    fields.Field("rigid", rigid);
}

}  // namespace game
