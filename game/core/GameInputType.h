// The control schemes the player can steer with; the debug menu cycles through them.
#pragma once

#include <cstdint>

namespace game {

enum class GameInputType : int32_t {
    Stick = 0,
    Cross = 1,
    OneButton = 2,
    Max = 3,  // the number of schemes, never a scheme itself
};

}  // namespace game
