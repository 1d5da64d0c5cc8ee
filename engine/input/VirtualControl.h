// What an on-screen control holds while enabled: the control its path names on the virtual
// device of that layout, shared with every other on-screen control of the layout. Values sent
// are queued like real input, so "<Keyboard>/space" performs what the real space key does.
#pragma once

#include <string>
#include <string_view>

#include <glm/vec2.hpp>

namespace engine {

class InputControl;
class InputDevice;
class InputSystem;

class VirtualControl {
public:
    VirtualControl() = default;
    // Logs an error and stays invalid when the path names no known layout or no control of it.
    // The system must outlive this object (the game's Main() system always does).
    VirtualControl(InputSystem& system, std::string_view controlPath);
    ~VirtualControl();
    VirtualControl(VirtualControl&& other) noexcept;
    VirtualControl& operator=(VirtualControl&& other) noexcept;
    VirtualControl(const VirtualControl&) = delete;
    VirtualControl& operator=(const VirtualControl&) = delete;

    bool IsValid() const { return control != nullptr; }
    const std::string& ControlPath() const { return controlPath; }
    InputControl* Control() const { return control; }
    InputDevice* Device() const;

    // Buttons and axes take a float, sticks a vector; applied by the next input update.
    void SendValue(float value);
    void SendValue(glm::vec2 value);

    // Lets go: the control goes back to zero, and the device goes with its last user.
    void Release();

private:
    InputSystem* system = nullptr;
    std::string controlPath;
    int deviceId = 0;
    InputControl* control = nullptr;
};

}  // namespace engine
