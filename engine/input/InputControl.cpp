// Values, children and usages of input controls.
#include "engine/input/InputControl.h"

#include <cctype>
#include <cmath>

#include <glm/geometric.hpp>

namespace engine {

// Implements a tree of controls whose values are either stored or computed by a reader function.
// Writes end in a stored value or go to a writer, and the press flag is set by comparing the
// pressed state before and after. The flag lasts until the frame reset, which walks the whole
// subtree, so the reset has to run before an update's writes.
bool InputNameEquals(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    }
    return true;
}

InputControl::InputControl(InputDevice& device, std::string name, ControlKind kind)
    : device(device), name(std::move(name)), kind(kind) {}

float InputControl::Magnitude() const {
    switch (kind) {
        case ControlKind::Button:
        // The sign is dropped, so an axis at -0.7 has magnitude 0.7 and counts as pressed.
        case ControlKind::Axis: return std::fabs(Value().x);
        case ControlKind::Vector2: return glm::length(Value());
        case ControlKind::Group: return 0.0f;
    }
    return 0.0f;
}

void InputControl::Write(glm::vec2 value) {
    if (kind == ControlKind::Button || kind == ControlKind::Axis) value.y = 0.0f;
    // Has to be taken before the value changes. Writes of 1 and then 0 in one update leave the
    // flag set, since only the rise from unpressed to pressed touches it.
    const bool wasPressed = IsPressed();
    if (!read) {
        stored = value;
    } else if (write) {
        write(value);
    }
    if (!wasPressed && IsPressed()) pressedThisFrame = true;
}

void InputControl::Derive(std::function<glm::vec2()> reader, std::function<void(glm::vec2)> writer) {
    read = std::move(reader);
    write = std::move(writer);
}

InputControl& InputControl::AddChild(std::string childName, ControlKind childKind) {
    // Children are held by pointer, so a returned reference stays valid when more siblings are
    // added.
    children.push_back(std::make_unique<InputControl>(device, std::move(childName), childKind));
    return *children.back();
}

InputControl* InputControl::FindChild(std::string_view childName) const {
    for (const auto& child : children) {
        if (InputNameEquals(child->name, childName)) return child.get();
    }
    return nullptr;
}

bool InputControl::HasUsage(std::string_view usage) const {
    for (const std::string& own : usages) {
        if (InputNameEquals(own, usage)) return true;
    }
    return false;
}

void InputControl::ResetFrameValues() {
    // A derived control has no value of its own to clear; it follows whatever its reader returns.
    if (resetsEachFrame && !read) stored = glm::vec2(0.0f);
    pressedThisFrame = false;
    for (const auto& child : children) child->ResetFrameValues();
}

}  // namespace engine
