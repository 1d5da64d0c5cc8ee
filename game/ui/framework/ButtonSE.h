// ButtonSE: the sound id a button action carries. No sound is played anywhere.
#pragma once

namespace game {

enum class ButtonSE { None = 0, OK = 1, Cancel = 2, Slide = 3, Inactive = 4, Close = 5, Whistle = 6 };

}  // namespace game
