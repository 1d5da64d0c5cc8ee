// RootMotionScript: moves an animated object along world z by the animator's "Runspeed"
// parameter (metres per second) in every frame its animator is posed; x and y stay.
#pragma once

#include "engine/animation/AnimatorMoveReceiver.h"
#include "engine/core/Component.h"

namespace game {

class RootMotionScript : public engine::Component, public engine::AnimatorMoveReceiver {
public:
    static constexpr const char* SPEED_PARAMETER = "Runspeed";

    void OnAnimatorMove(engine::Animator& animator, float deltaTime) override;
};

}  // namespace game
