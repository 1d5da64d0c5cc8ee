// EnumCharacterState: the keys of a character's states.
#pragma once

#include <cstdint>

namespace game {

enum class EnumCharacterState : std::int32_t { Idle = 0, Move = 1, Wander = 2 };

// "Idle", "Move", "Wander" (the empty text for any other value).
const char* ToString(EnumCharacterState state);

}  // namespace game
