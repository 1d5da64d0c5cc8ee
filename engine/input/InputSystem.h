// The devices present, the queue of input waiting to be applied, and the once-per-frame
// update that applies it and fires action callbacks. One system drives the game (Main());
// tests make their own.
#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/input/InputDevice.h"
#include "engine/input/PointerEvent.h"

union SDL_Event;

namespace engine {

class InputActionAsset;
class SdlInputTranslator;

class InputSystem {
public:
    // Starts with a keyboard and a mouse; touchscreens, gamepads and joysticks come when seen.
    InputSystem();
    ~InputSystem();
    InputSystem(const InputSystem&) = delete;
    InputSystem& operator=(const InputSystem&) = delete;

    // The game's system. Never destroyed, so services that die at exit may still detach from it.
    static InputSystem& Main();

    // --- devices ---
    // Null for a layout this engine does not know.
    InputDevice* AddDevice(std::string_view layout, bool isVirtual = false);
    void RemoveDevice(int deviceId);
    InputDevice* FindDevice(int deviceId) const;
    // The first real (not virtual) device of exactly that layout.
    InputDevice* FindRealDevice(std::string_view layout) const;
    const std::vector<std::unique_ptr<InputDevice>>& Devices() const { return devices; }
    // Changes whenever a device is added or removed.
    uint64_t DevicesVersion() const { return devicesVersion; }

    // --- virtual devices, shared per layout by the on-screen controls writing into them ---
    InputDevice* AcquireVirtualDevice(std::string_view layout);
    // The device goes with its last user.
    void ReleaseVirtualDevice(int deviceId);

    // --- input, applied in order by the next Update ---
    void QueueWrite(InputControl& control, glm::vec2 value);
    void QueueAdd(InputControl& control, glm::vec2 delta);
    // A key of the real keyboard by control name ("space", "w", "upArrow"); repeats change nothing.
    void QueueKey(std::string_view key, bool down);
    void QueuePointer(const PointerEvent& event);
    // Translates one pumped SDL event into queued device input.
    void HandleSdlEvent(const SDL_Event& event);
    // The window size that normalised touch positions are scaled to when SDL cannot say.
    void SetScreenSize(glm::vec2 size) { screenSize = size; }
    glm::vec2 ScreenSize() const { return screenSize; }

    // --- the frame ---
    // The input phase after the events were pumped: frame values (deltas, scroll) reset, queued
    // input applied one item at a time, every enabled action evaluated after each item.
    void Update();
    // The pointer events the last Update applied, in order; replaced by the next Update.
    const std::vector<PointerEvent>& PointerEvents() const { return pointerEvents; }

    // Called by InputActionAsset.
    void AddAsset(InputActionAsset& asset);
    void RemoveAsset(InputActionAsset& asset);

private:
    struct ControlWrite {
        int deviceId;
        InputControl* control;  // valid while the device with that id exists
        glm::vec2 value;
        bool accumulate;
    };
    struct VirtualDevice {
        std::string layout;
        int deviceId;
        int users;
    };
    using QueuedInput = std::variant<ControlWrite, PointerEvent>;

    void Apply(const QueuedInput& input);
    void ApplyPointer(const PointerEvent& event);
    void ApplyTouch(const PointerEvent& event);
    void EvaluateActions();

    std::vector<std::unique_ptr<InputDevice>> devices;
    std::vector<VirtualDevice> virtualDevices;
    std::vector<InputActionAsset*> assets;
    std::deque<QueuedInput> queue;
    std::vector<PointerEvent> pointerEvents;
    std::unique_ptr<SdlInputTranslator> translator;
    glm::vec2 screenSize{0.0f};
    int nextDeviceId = 1;
    uint64_t devicesVersion = 1;
};

}  // namespace engine
