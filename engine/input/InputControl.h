// One named control of an input device: a button, an axis, a two-dimensional value or a
// group, either stored or derived from other controls of the same device.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

namespace engine {

class InputDevice;

enum class ControlKind { Button, Axis, Vector2, Group };

class InputControl {
public:
    // A button counts as pressed from this actuation on.
    static constexpr float PRESS_POINT = 0.5f;

    InputControl(InputDevice& device, std::string name, ControlKind kind);
    InputControl(const InputControl&) = delete;
    InputControl& operator=(const InputControl&) = delete;

    const std::string& Name() const { return name; }
    ControlKind Kind() const { return kind; }
    InputDevice& Device() const { return device; }

    // Buttons and axes carry their value in x.
    glm::vec2 Value() const { return read ? read() : stored; }
    float Magnitude() const;
    bool IsPressed() const { return Magnitude() >= PRESS_POINT; }
    // A write in this frame's input update took it past the press point, even if a later write
    // of the same update released it again.
    bool WasPressedThisFrame() const { return pressedThisFrame; }

    // A derived control forwards writes to its writer, or ignores them when it has none.
    void Write(glm::vec2 value);
    bool IsWritable() const { return !read || static_cast<bool>(write); }
    void Derive(std::function<glm::vec2()> reader, std::function<void(glm::vec2)> writer = {});

    InputControl& AddChild(std::string childName, ControlKind childKind);
    InputControl* FindChild(std::string_view childName) const;
    const std::vector<std::unique_ptr<InputControl>>& Children() const { return children; }

    void AddUsage(std::string usage) { usages.push_back(std::move(usage)); }
    bool HasUsage(std::string_view usage) const;

    // Deltas and scroll go back to zero at the start of every input update.
    void SetResetsEachFrame() { resetsEachFrame = true; }
    // The start of an input update, for this control and those below it: zeroes deltas and
    // scroll and forgets the frame before's presses.
    void ResetFrameValues();

private:
    InputDevice& device;
    std::string name;
    ControlKind kind;
    glm::vec2 stored{0.0f};
    std::function<glm::vec2()> read;
    std::function<void(glm::vec2)> write;
    std::vector<std::unique_ptr<InputControl>> children;
    std::vector<std::string> usages;
    bool resetsEachFrame = false;
    bool pressedThisFrame = false;
};

// Case-insensitive comparison used for layout, control and usage names.
bool InputNameEquals(std::string_view a, std::string_view b);

}  // namespace engine
