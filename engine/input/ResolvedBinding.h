// A binding of one action resolved to the controls of the devices present: a plain binding's
// controls, or a composite's parts. Resolution is redone whenever devices come or go.
#pragma once

#include <vector>

#include <glm/vec2.hpp>

namespace engine {

class InputAction;
class InputControl;

// How far a binding is actuated, and by which control.
struct Actuation {
    glm::vec2 value{0.0f};
    float magnitude = 0.0f;
    InputControl* control = nullptr;
};

struct ResolvedBinding {
    enum class Direction { Up, Down, Left, Right };
    struct Part {
        Direction direction;
        std::vector<InputControl*> controls;
    };

    int bindingIndex = -1;  // the plain or composite row in the map
    bool isComposite = false;
    std::vector<InputControl*> controls;
    std::vector<Part> parts;
    glm::vec2 lastValue{0.0f};  // what a pass-through action last reported for it

    // Plain: the most actuated control. Composite: parts read as buttons, the vector
    // (right - left, up - down) normalised, so a diagonal has length 1.
    Actuation Read() const;

    // Every live binding of the action, in stored order, honouring the asset's binding mask
    // and device list. Empty when the asset has no input system.
    static std::vector<ResolvedBinding> ResolveAll(const InputAction& action);
};

}  // namespace engine
