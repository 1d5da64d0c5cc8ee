// The device layouts this engine knows, and the controls each one is built with. A virtual
// device is built from the same layout as the real one, so bindings match both alike.
#pragma once

#include <memory>
#include <string_view>

#include "engine/input/InputDevice.h"

namespace engine {

class InputLayouts {
public:
    // "Keyboard", "Mouse", "Touchscreen", "Gamepad" or "Joystick"; null for any other name.
    static std::unique_ptr<InputDevice> Build(std::string_view layout, int id, bool isVirtual);

    // Touch points a touchscreen tracks as "touch0" to "touch4".
    static constexpr int TOUCH_COUNT = 5;
};

}  // namespace engine
