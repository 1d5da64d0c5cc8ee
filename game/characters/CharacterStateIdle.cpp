// The idle state.
#include "game/characters/CharacterStateIdle.h"

#include "game/animation/AnimationListPlayer.h"
#include "game/characters/AnimationCharacter.h"
#include "game/characters/CharacterStateMachine.h"

namespace game {

// Sets the state's value to Idle, which the machine compares when a change is requested, and plays
// "Idle" on entry if both character and player exist.
CharacterStateIdle::CharacterStateIdle(CharacterStateMachine& parent) : AbstractCharacterState(parent) {
    SetState(EnumCharacterState::Idle);
}

void CharacterStateIdle::OnEnter() {
    AnimationCharacter* character = parent->Character();
    if (auto* player = character ? character->Anim() : nullptr) player->Play("Idle");
}

}  // namespace game
