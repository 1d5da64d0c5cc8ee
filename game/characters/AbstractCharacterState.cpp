// A state asking its machine for a change.
#include "game/characters/AbstractCharacterState.h"

#include "game/characters/CharacterStateMachine.h"

namespace game {

void AbstractCharacterState::Change(EnumCharacterState next) { parent->Change(next); }

}  // namespace game
