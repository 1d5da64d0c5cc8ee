// UIInput: the meeting point of the input system and the UI. Pointer events (window points,
// origin top-left) go to the current EventSystem as screen points (origin bottom-left), and
// named UI objects can be found on the window for scripted taps.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/input/PointerEvent.h"

namespace engine {

class UIInput {
public:
    // Left mouse button, the wheel and touches; other buttons are not the UI's.
    static void ForwardPointerEvents(const std::vector<PointerEvent>& events);
    // The window point at the centre of the first active UI object with this name.
    static std::optional<glm::vec2> LocateOnWindow(const std::string& objectName);
};

}  // namespace engine
