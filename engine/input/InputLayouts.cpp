// Control trees of the keyboard, mouse, touchscreen, gamepad and joystick layouts.
#include "engine/input/InputLayouts.h"

#include <algorithm>
#include <string>

namespace engine {

namespace {

using Kind = ControlKind;

// A stored two-dimensional control with writable "x"/"y" and read-only half-axis buttons.
InputControl& AddStick(InputControl& parent, std::string name) {
    // The functions below capture this address. It holds because the parent owns the stick by
    // pointer, and they are stored in the stick's own children.
    InputControl& stick = parent.AddChild(std::move(name), Kind::Vector2);
    InputControl* s = &stick;
    auto axis = [s](int i) { return [s, i] { return glm::vec2(s->Value()[i], 0.0f); }; };
    auto writeAxis = [s](int i) {
        // Reads both components and replaces one, so the other axis survives: writing 1 to "x" of
        // a stick at (0.3, 0.8) stores (1, 0.8). Going through the stick's Write also updates its
        // press flag.
        return [s, i](glm::vec2 v) { glm::vec2 value = s->Value(); value[i] = v.x; s->Write(value); };
    };
    stick.AddChild("x", Kind::Axis).Derive(axis(0), writeAxis(0));
    stick.AddChild("y", Kind::Axis).Derive(axis(1), writeAxis(1));
    auto half = [s](int i, float sign) {
        // Splits a signed axis into two non-negative buttons. With y at -0.7, "down" reads 0.7 and
        // is pressed, while "up" reads 0.
        return [s, i, sign] { return glm::vec2(std::max(0.0f, sign * s->Value()[i]), 0.0f); };
    };
    // No writer is given, so writes to the four directions are ignored.
    stick.AddChild("up", Kind::Button).Derive(half(1, 1.0f));
    stick.AddChild("down", Kind::Button).Derive(half(1, -1.0f));
    stick.AddChild("left", Kind::Button).Derive(half(0, -1.0f));
    stick.AddChild("right", Kind::Button).Derive(half(0, 1.0f));
    return stick;
}

// A two-dimensional control made of four stored direction buttons; writing it sets them.
void AddDpad(InputControl& parent) {
    InputControl& dpad = parent.AddChild("dpad", Kind::Vector2);
    // Unlike a stick's directions, these buttons hold the state, and the pad's own value is
    // computed from them.
    InputControl* up = &dpad.AddChild("up", Kind::Button);
    InputControl* down = &dpad.AddChild("down", Kind::Button);
    InputControl* left = &dpad.AddChild("left", Kind::Button);
    InputControl* right = &dpad.AddChild("right", Kind::Button);
    // Opposite buttons cancel: left and right both at 1 give x = 0. Diagonals are not normalized,
    // so up and right together give (1, 1).
    dpad.Derive(
        [=] { return glm::vec2(right->Value().x - left->Value().x, up->Value().x - down->Value().x); },
        [=](glm::vec2 v) {
            // All four are written each time, so directions held before are released. Writing (-1,
            // 0) sets "left" to 1 and the other three to 0.
            up->Write({std::max(0.0f, v.y), 0.0f});
            down->Write({std::max(0.0f, -v.y), 0.0f});
            left->Write({std::max(0.0f, -v.x), 0.0f});
            right->Write({std::max(0.0f, v.x), 0.0f});
        });
}

// A read-only copy of another control.
void Mirror(InputControl& parent, std::string name, Kind kind, const InputControl* source) {
    // The source is read anew on each access and captured as a plain pointer, so it must live as
    // long as the copy; callers pass controls of the same device.
    parent.AddChild(std::move(name), kind).Derive([source] { return source->Value(); });
}

void BuildKeyboard(InputDevice& device) {
    for (char c = 'a'; c <= 'z'; ++c) device.Add(std::string(1, c), Kind::Button);
    // Digit keys are named "digit0" to "digit9", so a path has to use that form rather than the
    // bare digit.
    for (char c = '0'; c <= '9'; ++c) device.Add(std::string("digit") + c, Kind::Button);
    const char* const keys[] = {"space", "tab", "backspace", "upArrow", "downArrow", "leftArrow",
                                "rightArrow", "leftShift", "rightShift", "leftCtrl", "rightCtrl",
                                "leftAlt", "rightAlt"};
    for (const char* key : keys) device.Add(key, Kind::Button);
    device.Add("enter", Kind::Button).AddUsage("Submit");
    device.Add("escape", Kind::Button).AddUsage("Cancel");
}

void BuildMouse(InputDevice& device) {
    device.Add("position", Kind::Vector2);
    // Movement belongs to one update and is zeroed at the next, whereas "position" keeps its last
    // value.
    device.Add("delta", Kind::Vector2).SetResetsEachFrame();
    device.Add("scroll", Kind::Vector2).SetResetsEachFrame();
    const InputControl* left = &device.Add("leftButton", Kind::Button);
    device.Add("rightButton", Kind::Button);
    device.Add("middleButton", Kind::Button);
    // Gives the mouse the same "press" control that a touchscreen has. Both extend "Pointer", so
    // "<Pointer>/press" resolves on either.
    Mirror(device.Root(), "press", Kind::Button, left);
}

void AddTouchPoint(InputControl& parent, std::string name) {
    // A group has no magnitude and never counts as pressed; contact is read from its "press"
    // child.
    InputControl& touch = parent.AddChild(std::move(name), Kind::Group);
    touch.AddChild("position", Kind::Vector2);
    touch.AddChild("delta", Kind::Vector2).SetResetsEachFrame();
    touch.AddChild("press", Kind::Button);
}

// The primary touch is the first touch point; the pointer's own controls mirror it.
void BuildTouchscreen(InputDevice& device) {
    for (int i = 0; i < InputLayouts::TOUCH_COUNT; ++i) AddTouchPoint(device.Root(), "touch" + std::to_string(i));
    // The loop above must run first, and must create at least one touch point, since `first` is
    // dereferenced below without a check.
    const InputControl* first = device.Find("touch0");
    InputControl& primary = device.Add("primaryTouch", Kind::Group);
    for (const char* name : {"position", "delta", "press"}) {
        const InputControl* source = first->FindChild(name);
        // The kind is taken from the source, so a copied button is still a button and a copied
        // position still has two components.
        Mirror(primary, name, source->Kind(), source);
        Mirror(device.Root(), name, source->Kind(), source);
    }
}

void BuildGamepad(InputDevice& device) {
    AddStick(device.Root(), "leftStick");
    AddStick(device.Root(), "rightStick");
    AddDpad(device.Root());
    device.Add("buttonSouth", Kind::Button).AddUsage("Submit");
    device.Add("buttonEast", Kind::Button).AddUsage("Cancel");
    for (const char* name : {"buttonWest", "buttonNorth", "leftShoulder", "rightShoulder", "start", "select",
                             "leftStickPress", "rightStickPress"}) {
        device.Add(name, Kind::Button);
    }
    // Triggers are axes with a graded value, yet IsPressed works on them too, from 0.5 on.
    device.Add("leftTrigger", Kind::Axis);
    device.Add("rightTrigger", Kind::Axis);
}

void BuildJoystick(InputDevice& device) {
    // AddStick returns the stick itself, so the usage lands on the two-dimensional control and not
    // on one of its children.
    AddStick(device.Root(), "stick").AddUsage("Primary2DAxis");
    AddStick(device.Root(), "hat").AddUsage("Hatswitch");
    device.Add("trigger", Kind::Button).AddUsage("PrimaryAction");
}

}  // namespace

std::unique_ptr<InputDevice> InputLayouts::Build(std::string_view layout, int id, bool isVirtual) {
    struct Layout { const char* name; const char* base; void (*build)(InputDevice&); };
    // "Pointer" appears only as a base: paths can match it, but asking to build it returns null,
    // as for an unknown name.
    static const Layout layouts[] = {
        {"Keyboard", nullptr, BuildKeyboard}, {"Mouse", "Pointer", BuildMouse},
        {"Touchscreen", "Pointer", BuildTouchscreen}, {"Gamepad", nullptr, BuildGamepad},
        {"Joystick", nullptr, BuildJoystick},
    };
    for (const Layout& l : layouts) {
        if (!InputNameEquals(l.name, layout)) continue;
        std::vector<std::string> bases;
        if (l.base) bases.emplace_back(l.base);
        // The table's spelling is used, so a request for "gamepad" yields a device whose layout is
        // "Gamepad".
        auto device = std::make_unique<InputDevice>(id, l.name, std::move(bases), isVirtual);
        // Runs once the device is at its final heap address, because its controls keep a reference
        // to it and pointers to one another.
        l.build(*device);
        return device;
    }
    return nullptr;
}

}  // namespace engine
