// GraphicsMode: the device classes the quality settings are chosen by.
#pragma once

#include <cstdint>

namespace game {

enum class GraphicsMode : int32_t { Low = 0, Middle = 1, High = 2, Max = 3 };

}  // namespace game
