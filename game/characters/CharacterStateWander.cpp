// Leaving the wander state.
#include "game/characters/CharacterStateWander.h"

#include "game/characters/AnimationCharacter.h"
#include "game/characters/CharacterStateMachine.h"

namespace game {

CharacterStateWander::CharacterStateWander(CharacterStateMachine& parent)
    : AbstractCharacterState(parent), character(parent.Character()) {
    SetState(EnumCharacterState::Wander);
}

// A character's Idle may itself change its machine to Idle; the machine does not exit this
// state a second time for that nested change.
void CharacterStateWander::OnExit() {
    if (character) character->Idle();
}

}  // namespace game
