// A press, release or move of the mouse or of one touch, or a turn of the mouse wheel, at a
// window point. The input system applies these to its pointer devices and lists them per frame
// for the UI event system.
#pragma once

#include <glm/vec2.hpp>

namespace engine {

enum class PointerEventType { Down, Up, Move, Scroll };
enum class PointerSource { Mouse, Touch };
enum class PointerButton { Left, Right, Middle };

struct PointerEvent {
    static constexpr int MOUSE_POINTER_ID = -1;

    PointerEventType type = PointerEventType::Move;
    PointerSource source = PointerSource::Mouse;
    int pointerId = MOUSE_POINTER_ID;            // touches count from 0, lowest free slot first
    glm::vec2 position{0.0f};                    // window coordinates: origin top-left, y down
    PointerButton button = PointerButton::Left;  // which mouse button; Left for touches
    glm::vec2 scroll{0.0f};                      // Scroll: wheel notches; +y away from the user, +x right
};

}  // namespace engine
