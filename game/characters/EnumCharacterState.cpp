// Names of the character states, as the state change log writes them.
#include "game/characters/EnumCharacterState.h"

namespace game {

const char* ToString(EnumCharacterState state) {
    switch (state) {
        case EnumCharacterState::Idle: return "Idle";
        case EnumCharacterState::Move: return "Move";
        case EnumCharacterState::Wander: return "Wander";
    }
    return "";
}

}  // namespace game
