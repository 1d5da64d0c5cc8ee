// A parsed control path: "<Layout>/control/child", "*/{Usage}" or "<Touchscreen>/touch*/press".
// The path matches devices by layout, so it names every device of that layout, real or virtual.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class InputControl;
class InputDevice;

class InputControlPath {
public:
    // Null when the text is not a control path (empty, no "<Layout>" or "*" first, unclosed brackets).
    static std::optional<InputControlPath> Parse(std::string_view text);

    const std::string& Text() const { return text; }
    // Empty for "*": any device.
    const std::string& Layout() const { return layout; }
    // The part after the device, such as "leftStick/up".
    const std::string& ControlText() const { return controlText; }

    bool MatchesDevice(const InputDevice& device) const;
    // Appends every control of the device the path names; a device-only path names none.
    void Resolve(const InputDevice& device, std::vector<InputControl*>& out) const;

private:
    struct Segment {
        std::string text;
        bool isUsage = false;
    };
    std::string text;
    std::string layout;
    std::string controlText;
    std::vector<Segment> segments;
};

}  // namespace engine
