// The character's animation player.
#include "game/characters/BaseCharacter.h"

#include "engine/assets/Fields.h"
#include "game/animation/AnimationListPlayer.h"

namespace game {

// Reaches the animation player through a handle that may be empty: without a player IsPlayable is
// false and Idle does nothing.
VerySimpleAnimation::AnimationListPlayer* BaseCharacter::Anim() const { return animationPlayer.Get(); }

bool BaseCharacter::IsPlayable() const {
    const auto* player = Anim();
    return player && player->IsPlaying();
}

void BaseCharacter::Idle() {
    if (auto* player = Anim()) player->Play("Idle");
}

// Only the two handles are stored; derived characters call this before adding their own fields.
void BaseCharacter::Serialize(engine::Fields& fields) {
    fields.Field("animator", animator);
    fields.Field("animationPlayer", animationPlayer);
}

}  // namespace game
