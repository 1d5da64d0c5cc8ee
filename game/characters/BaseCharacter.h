// BaseCharacter: a character tied to its animation player.
#pragma once

#include "engine/animation/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace game::VerySimpleAnimation {
class AnimationListPlayer;
}

namespace game {

class BaseCharacter : public engine::Component {
public:
    engine::Handle<engine::Animator> animator;  // the model's animator; the player brings its own
    engine::Handle<VerySimpleAnimation::AnimationListPlayer> animationPlayer;

    // The animation player, or null when it is missing.
    VerySimpleAnimation::AnimationListPlayer* Anim() const;
    // Whether the animation player's current clip is playing.
    virtual bool IsPlayable() const;
    // Plays the state "Idle".
    virtual void Idle();

    void Serialize(engine::Fields& fields) override;

protected:
    BaseCharacter() = default;
};

}  // namespace game
