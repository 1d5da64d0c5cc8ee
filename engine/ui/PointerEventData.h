// PointerEventData: what a UI handler learns about the one pointer: where it is (screen
// pixels, origin lower-left, y up), where it went down, and which objects it acts on.
#pragma once

#include <glm/vec2.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"

namespace engine {

struct PointerEventData {
    glm::vec2 position{0.0f};       // now
    glm::vec2 delta{0.0f};          // since the previous event of this press
    glm::vec2 pressPosition{0.0f};  // where the press began
    glm::vec2 scrollDelta{0.0f};    // a wheel turn: notches, +y away from the user
    bool dragging = false;          // the drag threshold has been passed during this press
    bool eligibleForClick = false;  // false once a drag has started
    Handle<GameObject> pointerCurrentRaycast;  // the object hit under the pointer now
    Handle<GameObject> pointerPress;           // the object that took the press
    Handle<GameObject> pointerDrag;            // the object that takes the drag
};

}  // namespace engine
