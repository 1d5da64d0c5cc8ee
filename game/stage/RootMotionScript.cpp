// Forward motion from the animator's speed parameter.
#include "game/stage/RootMotionScript.h"

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace game {

void RootMotionScript::OnAnimatorMove(engine::Animator& animator, float deltaTime) {
    if (GetComponent<engine::Animator>() != &animator) return;  // only its own object's animator
    engine::Transform& t = GetTransform();
    glm::vec3 p = t.Position();
    p.z += animator.GetFloat(SPEED_PARAMETER) * deltaTime;
    t.SetPosition(p);
}

}  // namespace game
