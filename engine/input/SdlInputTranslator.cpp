// Key, mouse, touch, controller and joystick translation from SDL events to device input.
#include "engine/input/SdlInputTranslator.h"

#include <algorithm>
#include <string>

#include "engine/input/InputSystem.h"

namespace engine {

namespace {

// Physical key positions, so the bindings do not move with the keyboard's language.
std::string KeyName(SDL_Scancode code) {
    // SDL numbers the letter scancodes consecutively, so the offset from A picks the letter:
    // SDL_SCANCODE_D is 3 past A and gives "d".
    if (code >= SDL_SCANCODE_A && code <= SDL_SCANCODE_Z) return std::string(1, static_cast<char>('a' + (code - SDL_SCANCODE_A)));
    // The digit scancodes run 1 to 9 with 0 after 9, so SDL_SCANCODE_5 gives 1 + 4, "digit5",
    // while 0 can't use this sum and sits in the table below.
    if (code >= SDL_SCANCODE_1 && code <= SDL_SCANCODE_9) return "digit" + std::to_string(1 + (code - SDL_SCANCODE_1));
    static const std::pair<SDL_Scancode, const char*> keys[] = {
        {SDL_SCANCODE_0, "digit0"}, {SDL_SCANCODE_SPACE, "space"}, {SDL_SCANCODE_RETURN, "enter"},
        {SDL_SCANCODE_ESCAPE, "escape"}, {SDL_SCANCODE_TAB, "tab"}, {SDL_SCANCODE_BACKSPACE, "backspace"},
        {SDL_SCANCODE_UP, "upArrow"}, {SDL_SCANCODE_DOWN, "downArrow"}, {SDL_SCANCODE_LEFT, "leftArrow"},
        {SDL_SCANCODE_RIGHT, "rightArrow"}, {SDL_SCANCODE_LSHIFT, "leftShift"}, {SDL_SCANCODE_RSHIFT, "rightShift"},
        {SDL_SCANCODE_LCTRL, "leftCtrl"}, {SDL_SCANCODE_RCTRL, "rightCtrl"}, {SDL_SCANCODE_LALT, "leftAlt"},
        {SDL_SCANCODE_RALT, "rightAlt"},
    };
    for (const auto& [scancode, name] : keys) {
        if (scancode == code) return name;
    }
    // An empty name means the key has no mapping; HandleKey tests for it and queues nothing.
    return {};
}

// The negative side of the raw range is one step longer: -32768 / 32767 is slightly below -1, so
// the clamp keeps full deflection at exactly -1.
float AxisValue(Sint16 raw) { return std::clamp(static_cast<float>(raw) / 32767.0f, -1.0f, 1.0f); }

// Returns the control's path within the gamepad device, which Write looks up, or null for a button
// without a mapping. The strings are literals, so the pointer stays valid after the call.
const char* ControllerButton(Uint8 button) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_A: return "buttonSouth";
        case SDL_CONTROLLER_BUTTON_B: return "buttonEast";
        case SDL_CONTROLLER_BUTTON_X: return "buttonWest";
        case SDL_CONTROLLER_BUTTON_Y: return "buttonNorth";
        case SDL_CONTROLLER_BUTTON_BACK: return "select";
        case SDL_CONTROLLER_BUTTON_START: return "start";
        case SDL_CONTROLLER_BUTTON_LEFTSTICK: return "leftStickPress";
        case SDL_CONTROLLER_BUTTON_RIGHTSTICK: return "rightStickPress";
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: return "leftShoulder";
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: return "rightShoulder";
        case SDL_CONTROLLER_BUTTON_DPAD_UP: return "dpad/up";
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return "dpad/down";
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return "dpad/left";
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return "dpad/right";
        default: return nullptr;
    }
}

}  // namespace

SdlInputTranslator::SdlInputTranslator(InputSystem& system) : system(system) {}

SdlInputTranslator::~SdlInputTranslator() {
    // A controller's joystick pointer was obtained from the controller and not opened separately,
    // so it is closed through the controller alone. Closing it as well would release a handle this
    // object never opened.
    for (const Opened& o : opened) {
        if (o.controller) SDL_GameControllerClose(o.controller);
        else SDL_JoystickClose(o.joystick);
    }
}

void SdlInputTranslator::Handle(const SDL_Event& event) {
    switch (event.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP: HandleKey(event.key); break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: HandleMouseButton(event.button); break;
        case SDL_MOUSEMOTION: HandleMouseMotion(event.motion); break;
        case SDL_MOUSEWHEEL: HandleWheel(event.wheel); break;
        case SDL_FINGERDOWN:
        case SDL_FINGERUP:
        case SDL_FINGERMOTION: HandleFinger(event.tfinger, event.type); break;
        // For the two "added" events `which` is a device index, good only for opening; in the
        // removal and input events it is an instance id. The two must not be mixed, so
        // AddController and AddJoystick store the instance id for later lookups.
        case SDL_CONTROLLERDEVICEADDED: AddController(event.cdevice.which); break;
        // A game controller that is unplugged is reported as a removed joystick too, so Close can
        // run twice for one id; the second call finds no entry and does nothing.
        case SDL_CONTROLLERDEVICEREMOVED: Close(event.cdevice.which); break;
        case SDL_CONTROLLERAXISMOTION: HandleControllerAxis(event.caxis); break;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: HandleControllerButton(event.cbutton); break;
        case SDL_JOYDEVICEADDED: AddJoystick(event.jdevice.which); break;
        case SDL_JOYDEVICEREMOVED: Close(event.jdevice.which); break;
        // SDL sends these raw events for game controllers as well. HandleJoystick looks only among
        // plain joysticks, so a gamepad's input is not written a second time.
        case SDL_JOYAXISMOTION:
        case SDL_JOYBUTTONDOWN:
        case SDL_JOYBUTTONUP:
        case SDL_JOYHATMOTION: HandleJoystick(event); break;
        default: break;
    }
}

void SdlInputTranslator::HandleKey(const SDL_KeyboardEvent& key) {
    // A held key makes SDL send further key-down events; only the first is a change of state.
    if (key.repeat) return;
    std::string name = KeyName(key.keysym.scancode);
    if (!name.empty()) system.QueueKey(name, key.type == SDL_KEYDOWN);
}

// Mouse events that SDL makes up from touches are dropped: the touch itself is reported.
void SdlInputTranslator::HandleMouseButton(const SDL_MouseButtonEvent& button) {
    if (button.which == SDL_TOUCH_MOUSEID) return;
    PointerEvent event;
    event.type = button.type == SDL_MOUSEBUTTONDOWN ? PointerEventType::Down : PointerEventType::Up;
    // Window coordinates as SDL gives them, with y growing downward; no flip is made for the
    // pointer, unlike for sticks.
    event.position = glm::vec2(button.x, button.y);
    // Buttons other than these three, such as the side buttons, leave the function before anything
    // is queued.
    if (button.button == SDL_BUTTON_LEFT) event.button = PointerButton::Left;
    else if (button.button == SDL_BUTTON_RIGHT) event.button = PointerButton::Right;
    else if (button.button == SDL_BUTTON_MIDDLE) event.button = PointerButton::Middle;
    else return;
    system.QueuePointer(event);
}

void SdlInputTranslator::HandleMouseMotion(const SDL_MouseMotionEvent& motion) {
    if (motion.which == SDL_TOUCH_MOUSEID) return;
    PointerEvent event;
    // Only the position is filled in, as an absolute point and not as the movement since the last
    // event; type and button keep the values PointerEvent starts with.
    event.position = glm::vec2(motion.x, motion.y);
    system.QueuePointer(event);
}

void SdlInputTranslator::HandleWheel(const SDL_MouseWheelEvent& wheel) {
    if (wheel.which == SDL_TOUCH_MOUSEID) return;
    // With a flipped ("natural") wheel SDL reports the amounts with the opposite sign. Multiplying
    // by -1 restores the usual direction: a preciseY of -1 becomes a scroll of 1.
    float flip = wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
    PointerEvent event;
    event.type = PointerEventType::Scroll;
    event.position = glm::vec2(wheel.mouseX, wheel.mouseY);
    event.scroll = flip * glm::vec2(wheel.preciseX, wheel.preciseY);
    system.QueuePointer(event);
}

void SdlInputTranslator::HandleFinger(const SDL_TouchFingerEvent& finger, Uint32 type) {
    if (finger.touchId == SDL_MOUSE_TOUCHID) return;  // touches SDL makes up from the mouse
    // Only a finger going down may claim a slot. Motion or lift of a finger without one gets -1
    // and is dropped, so no touch starts halfway through.
    int slot = FingerSlot(finger.fingerId, type == SDL_FINGERDOWN);
    if (slot < 0) return;
    // Finger coordinates are fractions of the window, so they need its size; the system's screen
    // size serves when the event's window id names no window.
    glm::vec2 size = system.ScreenSize();
    if (SDL_Window* window = SDL_GetWindowFromID(finger.windowID)) {
        int w = 0, h = 0;
        SDL_GetWindowSize(window, &w, &h);
        size = glm::vec2(w, h);
    }
    PointerEvent event;
    event.source = PointerSource::Touch;
    event.pointerId = slot;
    // Gives the same kind of window coordinates as the mouse: x = 0.5 in a window 1280 wide
    // becomes 640.
    event.position = glm::vec2(finger.x, finger.y) * size;
    event.type = type == SDL_FINGERDOWN ? PointerEventType::Down
                 : type == SDL_FINGERUP ? PointerEventType::Up
                                        : PointerEventType::Move;
    // The slot is freed for the next finger, while the event already carries its number in
    // pointerId. With fingers in slots 0 and 1, lifting the first lets the next touch become
    // pointer 0 again, and the other finger remains pointer 1.
    if (event.type == PointerEventType::Up) fingers[slot].reset();
    system.QueuePointer(event);
}

// Lowest free slot for a new finger; -1 for a finger that was never seen going down.
int SdlInputTranslator::FingerSlot(SDL_FingerID finger, bool claim) {
    for (size_t i = 0; i < fingers.size(); ++i) {
        // An empty slot never equals a finger id, so only held slots match. A second down event
        // for a finger already held gets its existing slot back.
        if (fingers[i] == finger) return static_cast<int>(i);
    }
    if (!claim) return -1;
    auto free = std::find(fingers.begin(), fingers.end(), std::nullopt);
    // Slots are added only when all are taken and are never erased, since erasing one would shift
    // the pointer ids of the fingers after it. The iterator returned by insert stays usable even
    // if the vector had to reallocate.
    if (free == fingers.end()) free = fingers.insert(fingers.end(), std::nullopt);
    *free = finger;
    return static_cast<int>(free - fingers.begin());
}

void SdlInputTranslator::AddController(int joystickIndex) {
    SDL_GameController* controller = SDL_GameControllerOpen(joystickIndex);
    if (!controller) return;
    // Borrowed from the controller, which keeps ownership; it is needed here for the instance id.
    SDL_Joystick* joystick = SDL_GameControllerGetJoystick(controller);
    InputDevice* device = system.AddDevice("Gamepad");
    // This entry ties SDL's instance id to the input system's device id. Later events bring only
    // the former, and Write needs the latter.
    opened.push_back({SDL_JoystickInstanceID(joystick), device->Id(), controller, joystick});
}

// Game controllers are also announced as joysticks; they are taken as gamepads only.
void SdlInputTranslator::AddJoystick(int joystickIndex) {
    if (SDL_IsGameController(joystickIndex)) return;
    SDL_Joystick* joystick = SDL_JoystickOpen(joystickIndex);
    if (!joystick) return;
    InputDevice* device = system.AddDevice("Joystick");
    // The null controller marks the entry as a plain joystick; Find, Close and the destructor tell
    // the two kinds apart by it.
    opened.push_back({SDL_JoystickInstanceID(joystick), device->Id(), nullptr, joystick});
}

void SdlInputTranslator::Close(SDL_JoystickID instanceId) {
    auto it = std::find_if(opened.begin(), opened.end(), [&](const Opened& o) { return o.instanceId == instanceId; });
    if (it == opened.end()) return;
    if (it->controller) SDL_GameControllerClose(it->controller);
    else SDL_JoystickClose(it->joystick);
    // The entry is still read here through the iterator, so it can be erased only afterwards.
    system.RemoveDevice(it->deviceId);
    opened.erase(it);
}

const SdlInputTranslator::Opened* SdlInputTranslator::Find(SDL_JoystickID instanceId, bool controller) const {
    for (const Opened& o : opened) {
        // Both the id and the kind must match. The pointer returned points into `opened`, so it
        // must not be kept across an added or removed device; the handlers use it at once and drop
        // it.
        if (o.instanceId == instanceId && (o.controller != nullptr) == controller) return &o;
    }
    return nullptr;
}

void SdlInputTranslator::Write(const Opened& o, const char* path, float x, float y) {
    // The device is looked up by id at each write and no pointer to it is stored. If the device or
    // the path is not found, the value is dropped silently.
    InputDevice* device = system.FindDevice(o.deviceId);
    InputControl* control = device ? device->Find(path) : nullptr;
    if (control) system.QueueWrite(*control, glm::vec2(x, y));
}

// SDL's stick y grows downward; ours grows upward.
void SdlInputTranslator::HandleControllerAxis(const SDL_ControllerAxisEvent& axis) {
    const Opened* o = Find(axis.which, true);
    if (!o) return;
    float v = AxisValue(axis.value);
    switch (axis.axis) {
        case SDL_CONTROLLER_AXIS_LEFTX: Write(*o, "leftStick/x", v); break;
        // Pushing the stick fully up gives a raw -32768, so v is -1 and 1 is written. Each event
        // carries one axis, so x and y go to separate controls.
        case SDL_CONTROLLER_AXIS_LEFTY: Write(*o, "leftStick/y", -v); break;
        case SDL_CONTROLLER_AXIS_RIGHTX: Write(*o, "rightStick/x", v); break;
        case SDL_CONTROLLER_AXIS_RIGHTY: Write(*o, "rightStick/y", -v); break;
        // SDL reports triggers from 0 at rest to 32767 fully pulled; the max keeps a stray
        // negative value from reaching the control.
        case SDL_CONTROLLER_AXIS_TRIGGERLEFT: Write(*o, "leftTrigger", std::max(0.0f, v)); break;
        case SDL_CONTROLLER_AXIS_TRIGGERRIGHT: Write(*o, "rightTrigger", std::max(0.0f, v)); break;
        default: break;
    }
}

void SdlInputTranslator::HandleControllerButton(const SDL_ControllerButtonEvent& button) {
    const Opened* o = Find(button.which, true);
    const char* name = ControllerButton(button.button);
    if (o && name) Write(*o, name, button.state == SDL_PRESSED ? 1.0f : 0.0f);
}

void SdlInputTranslator::HandleJoystick(const SDL_Event& event) {
    // The event is a union, so the id is read from the member that fits its type. The last case
    // covers both button events.
    SDL_JoystickID which = event.type == SDL_JOYAXISMOTION ? event.jaxis.which
                           : event.type == SDL_JOYHATMOTION ? event.jhat.which
                                                            : event.jbutton.which;
    const Opened* o = Find(which, false);
    if (!o) return;
    // Only the first two axes, button 0 and hat 0 are translated; other inputs of a plain joystick
    // match no branch and are ignored.
    if (event.type == SDL_JOYAXISMOTION && event.jaxis.axis < 2) {
        float v = AxisValue(event.jaxis.value);
        Write(*o, event.jaxis.axis == 0 ? "stick/x" : "stick/y", event.jaxis.axis == 0 ? v : -v);
    } else if ((event.type == SDL_JOYBUTTONDOWN || event.type == SDL_JOYBUTTONUP) && event.jbutton.button == 0) {
        Write(*o, "trigger", event.jbutton.state == SDL_PRESSED ? 1.0f : 0.0f);
    } else if (event.type == SDL_JOYHATMOTION && event.jhat.hat == 0) {
        Uint8 hat = event.jhat.value;
        // The hat value is a set of direction bits, so diagonals combine: right and up together
        // give (1, 1), and a centred hat gives (0, 0). Up is already positive here, so y needs no
        // flip.
        float x = ((hat & SDL_HAT_RIGHT) ? 1.0f : 0.0f) - ((hat & SDL_HAT_LEFT) ? 1.0f : 0.0f);
        float y = ((hat & SDL_HAT_UP) ? 1.0f : 0.0f) - ((hat & SDL_HAT_DOWN) ? 1.0f : 0.0f);
        Write(*o, "hat", x, y);
    }
}

}  // namespace engine
