// UIGameStick: the floating stick widget as screens place it on its own.
#pragma once

#include "game/ui/controls/FloatingStickWidget.h"

namespace game {

class UIGameStick : public FloatingStickWidget {};

}  // namespace game
