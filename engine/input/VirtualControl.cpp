// Acquisition, writes and release of on-screen controls' virtual controls.
#include "engine/input/VirtualControl.h"

#include <utility>

#include "engine/core/Log.h"
#include "engine/input/InputControlPath.h"
#include "engine/input/InputSystem.h"

namespace engine {

// The parameter `system` hides the member of that name. The members system, deviceId and control
// are set only after every check has passed, so each early return leaves an object that IsValid
// reports as false and that Release ignores.
VirtualControl::VirtualControl(InputSystem& system, std::string_view controlPath) : controlPath(controlPath) {
    auto path = InputControlPath::Parse(controlPath);
    if (!path || path->Layout().empty()) {
        Log::Error("On-screen control path '{0}' does not name a device layout", controlPath);
        return;
    }
    InputDevice* device = system.AcquireVirtualDevice(path->Layout());
    if (!device) {
        Log::Error("On-screen control path '{0}' names an unknown layout", controlPath);
        return;
    }
    InputControl* found = device->Find(path->ControlText());
    if (!found || !found->IsWritable()) {
        Log::Error("On-screen control path '{0}' names no writable control", controlPath);
        // The device was already acquired, and with control still null Release would do nothing,
        // so it is given back here.
        system.ReleaseVirtualDevice(device->Id());
        return;
    }
    this->system = &system;
    deviceId = device->Id();
    control = found;
}

VirtualControl::~VirtualControl() { Release(); }

// The source is left with a null control, so its destructor's Release does nothing; otherwise one
// acquisition would be released twice.
VirtualControl::VirtualControl(VirtualControl&& other) noexcept
    : system(std::exchange(other.system, nullptr)), controlPath(std::move(other.controlPath)),
      deviceId(std::exchange(other.deviceId, 0)), control(std::exchange(other.control, nullptr)) {}

VirtualControl& VirtualControl::operator=(VirtualControl&& other) noexcept {
    if (this != &other) {
        // The control held so far is zeroed and its device given back before being overwritten.
        // The self-assignment test matters, since this call would otherwise let go of the very
        // control being kept.
        Release();
        system = std::exchange(other.system, nullptr);
        controlPath = std::move(other.controlPath);
        deviceId = std::exchange(other.deviceId, 0);
        control = std::exchange(other.control, nullptr);
    }
    return *this;
}

InputDevice* VirtualControl::Device() const { return system ? system->FindDevice(deviceId) : nullptr; }

void VirtualControl::SendValue(float value) { SendValue(glm::vec2(value, 0.0f)); }

void VirtualControl::SendValue(glm::vec2 value) {
    // A non-null control implies a non-null system, because the two are set and cleared together.
    if (control) system->QueueWrite(*control, value);
}

// A control let go while held must not stay held for the others sharing the device.
void VirtualControl::Release() {
    // Makes repeated calls harmless, such as an explicit Release followed by the destructor.
    if (!control) return;
    // Queued before the device is given back, because the device may go with its last user.
    system->QueueWrite(*control, glm::vec2(0.0f));
    system->ReleaseVirtualDevice(deviceId);
    system = nullptr;
    control = nullptr;
    deviceId = 0;
}

}  // namespace engine
