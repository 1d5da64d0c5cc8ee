// RigidCharacter: a character whose velocity goes to a rigid body.
#pragma once

#include "engine/core/Handle.h"
#include "engine/physics/Rigidbody.h"
#include "game/characters/AnimationCharacter.h"

namespace game {

class RigidCharacter : public AnimationCharacter {
public:
    engine::Handle<engine::Rigidbody> rigid;

    engine::Rigidbody* Rigidbody() const { return rigid.Get(); }
    void Serialize(engine::Fields& fields) override;

protected:
    void SetVelocity(const glm::vec3& vel) override;
};

}  // namespace game
