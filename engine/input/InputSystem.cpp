// Devices, the input queue and the frame update of the input system.
#include "engine/input/InputSystem.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/input/InputActionAsset.h"
#include "engine/input/InputLayouts.h"
#include "engine/input/SdlInputTranslator.h"

namespace engine {

// The system hands itself to the translator, which makes it one that cannot be copied or moved.
// The two devices below get ids 1 and 2.
InputSystem::InputSystem() : translator(std::make_unique<SdlInputTranslator>(*this)) {
    AddDevice("Keyboard");
    AddDevice("Mouse");
}

InputSystem::~InputSystem() {
    // The translator was built on this system, so it goes first, while the devices and the queue
    // still exist. The assets are then told to let go of the system; DetachSystem must not change
    // the asset list this loop walks.
    translator.reset();
    for (InputActionAsset* asset : assets) asset->DetachSystem();
}

InputSystem& InputSystem::Main() {
    static InputSystem* main = new InputSystem();
    return *main;
}

InputDevice* InputSystem::AddDevice(std::string_view layout, bool isVirtual) {
    auto device = InputLayouts::Build(layout, nextDeviceId, isVirtual);
    if (!device) return nullptr;
    // An id is used up only when a device was really built, and ids are not handed out again. A
    // queued write for a removed device can therefore never match a later one.
    ++nextDeviceId;
    ++devicesVersion;
    devices.push_back(std::move(device));
    // The vector holds owning pointers, so the returned pointer stays valid when more devices are
    // added, until RemoveDevice erases this one.
    return devices.back().get();
}

void InputSystem::RemoveDevice(int deviceId) {
    auto it = std::find_if(devices.begin(), devices.end(), [&](const auto& d) { return d->Id() == deviceId; });
    if (it == devices.end()) return;
    ++devicesVersion;
    // Assets hear of the removal while the device and its controls still exist; erasing first
    // would leave them holding pointers to destroyed controls during the call.
    for (InputActionAsset* asset : assets) asset->OnDeviceRemoved();
    devices.erase(it);
}

InputDevice* InputSystem::FindDevice(int deviceId) const {
    for (const auto& device : devices) {
        if (device->Id() == deviceId) return device.get();
    }
    return nullptr;
}

InputDevice* InputSystem::FindRealDevice(std::string_view layout) const {
    for (const auto& device : devices) {
        if (!device->IsVirtual() && InputNameEquals(device->Layout(), layout)) return device.get();
    }
    return nullptr;
}

InputDevice* InputSystem::AcquireVirtualDevice(std::string_view layout) {
    for (VirtualDevice& entry : virtualDevices) {
        if (!InputNameEquals(entry.layout, layout)) continue;
        // Users are counted per layout. Two on-screen keys share one virtual keyboard with users
        // at 2; the first release brings it to 1, and the second to 0, which removes the device.
        ++entry.users;
        return FindDevice(entry.deviceId);
    }
    InputDevice* device = AddDevice(layout, true);
    // The entry records the device's own layout name, not the text asked for. Nothing is recorded
    // when the layout is unknown, so a null result needs no release.
    if (device) virtualDevices.push_back({device->Layout(), device->Id(), 1});
    return device;
}

void InputSystem::ReleaseVirtualDevice(int deviceId) {
    auto it = std::find_if(virtualDevices.begin(), virtualDevices.end(),
                           [&](const VirtualDevice& e) { return e.deviceId == deviceId; });
    // An id that is not in the list is ignored, and the count drops only when an entry was found.
    if (it == virtualDevices.end() || --it->users > 0) return;
    virtualDevices.erase(it);
    RemoveDevice(deviceId);
}

void InputSystem::QueueWrite(InputControl& control, glm::vec2 value) {
    // The device id travels with the bare control pointer so that Apply can tell whether the
    // pointer is still good before using it.
    queue.push_back(ControlWrite{control.Device().Id(), &control, value, false});
}

void InputSystem::QueueAdd(InputControl& control, glm::vec2 delta) {
    // Only the delta is stored; the sum is made when the write is applied. Adds of 3 and 4 queued
    // in one frame on a control at 0 thus give 7.
    queue.push_back(ControlWrite{control.Device().Id(), &control, delta, true});
}

void InputSystem::QueueKey(std::string_view key, bool down) {
    InputDevice* keyboard = FindRealDevice("Keyboard");
    InputControl* control = keyboard ? keyboard->Find(key) : nullptr;
    if (!control) {
        Log::Warning("No keyboard key named '{0}'", key);
        return;
    }
    QueueWrite(*control, glm::vec2(down ? 1.0f : 0.0f, 0.0f));
}

void InputSystem::QueuePointer(const PointerEvent& event) { queue.push_back(event); }

void InputSystem::HandleSdlEvent(const SDL_Event& event) { translator->Handle(event); }

void InputSystem::Update() {
    pointerEvents.clear();
    // Frame values are reset and the actions evaluated even when the queue is empty, so an action
    // bound to a delta sees it go back to zero in a frame without movement.
    for (const auto& device : devices) device->Root().ResetFrameValues();
    EvaluateActions();
    while (!queue.empty()) {
        // The item is taken out of the queue before it is applied, since a callback may queue more
        // input. Such input is handled by this same loop, before Update returns.
        QueuedInput input = std::move(queue.front());
        queue.pop_front();
        Apply(input);
        // Evaluating after each item is what makes a quick tap count: a key down and up queued in
        // one frame are seen as 1 and then 0. Applying both first would show only the final 0.
        EvaluateActions();
    }
}

void InputSystem::Apply(const QueuedInput& input) {
    if (const auto* pointer = std::get_if<PointerEvent>(&input)) {
        ApplyPointer(*pointer);
        return;
    }
    const ControlWrite& write = std::get<ControlWrite>(input);
    if (!FindDevice(write.deviceId)) return;  // the device went while the write waited
    write.control->Write(write.accumulate ? write.control->Value() + write.value : write.value);
}

void InputSystem::ApplyPointer(const PointerEvent& event) {
    // The event is listed before any device is looked at, so the UI gets it even when no mouse is
    // present or the touch is not tracked.
    pointerEvents.push_back(event);
    if (event.source == PointerSource::Touch) {
        ApplyTouch(event);
        return;
    }
    InputDevice* mouse = FindRealDevice("Mouse");
    if (!mouse) return;
    InputControl* position = mouse->Find("position");
    // The delta has to be worked out before the position is overwritten. Moves from x 100 to 110
    // and then to 125 in one frame add 10 and 15, giving 25. Button and scroll events count their
    // change of position too.
    mouse->Find("delta")->Write(mouse->Find("delta")->Value() + event.position - position->Value());
    position->Write(event.position);
    if (event.type == PointerEventType::Move) return;
    if (event.type == PointerEventType::Scroll) {
        InputControl* scroll = mouse->Find("scroll");
        scroll->Write(scroll->Value() + event.scroll);
        return;
    }
    const char* button = event.button == PointerButton::Left    ? "leftButton"
                         : event.button == PointerButton::Right ? "rightButton"
                                                                : "middleButton";
    mouse->Find(button)->Write(glm::vec2(event.type == PointerEventType::Down ? 1.0f : 0.0f, 0.0f));
}

// Touches beyond the tracked touch points reach the UI but no touchscreen control.
void InputSystem::ApplyTouch(const PointerEvent& event) {
    // With five touch points, ids 0 to 4 pass and 5 stops here.
    if (event.pointerId < 0 || event.pointerId >= InputLayouts::TOUCH_COUNT) return;
    InputDevice* screen = FindRealDevice("Touchscreen");
    // The touchscreen comes into being with the first tracked touch, which also changes
    // DevicesVersion.
    if (!screen) screen = AddDevice("Touchscreen");
    InputControl* touch = screen->Find("touch" + std::to_string(event.pointerId));
    InputControl* position = touch->FindChild("position");
    InputControl* delta = touch->FindChild("delta");
    if (event.type == PointerEventType::Scroll) return;  // touchscreens have no wheel
    // Only a move adds to the delta. A new touch may reuse the slot of one that ended elsewhere:
    // going from (500, 900) to (100, 100) would otherwise read as a drag of (-400, -800).
    if (event.type == PointerEventType::Move) delta->Write(delta->Value() + event.position - position->Value());
    position->Write(event.position);
    // Position and press are written within one queue item, so actions see a new press already at
    // its own position.
    if (event.type != PointerEventType::Move)
        touch->FindChild("press")->Write(glm::vec2(event.type == PointerEventType::Down ? 1.0f : 0.0f, 0.0f));
}

// Assets added or removed by a callback take effect from the next round.
void InputSystem::EvaluateActions() {
    // A copy is walked because callbacks may change the list. The check below keeps an asset
    // removed earlier in the round from being used through a dead pointer.
    std::vector<InputActionAsset*> round = assets;
    for (InputActionAsset* asset : round) {
        if (std::find(assets.begin(), assets.end(), asset) == assets.end()) continue;
        asset->EvaluateActions();
    }
}

// The system keeps a bare pointer and does not own the asset, so the asset has to be removed
// before it dies.
void InputSystem::AddAsset(InputActionAsset& asset) { assets.push_back(&asset); }

void InputSystem::RemoveAsset(InputActionAsset& asset) { std::erase(assets, &asset); }

}  // namespace engine
