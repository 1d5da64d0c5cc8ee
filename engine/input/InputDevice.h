// An input device: a layout name (with the layouts it extends, e.g. a mouse is a pointer)
// and a tree of controls. Real and virtual devices of one layout have the same controls.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/input/InputControl.h"

namespace engine {

class InputDevice {
public:
    InputDevice(int id, std::string layout, std::vector<std::string> baseLayouts, bool isVirtual);
    InputDevice(const InputDevice&) = delete;
    InputDevice& operator=(const InputDevice&) = delete;

    // Ids are never reused within one input system, so a stale id finds nothing.
    int Id() const { return id; }
    const std::string& Layout() const { return layout; }
    bool IsVirtual() const { return isVirtual; }
    bool IsOfLayout(std::string_view name) const;

    InputControl& Root() { return root; }
    const InputControl& Root() const { return root; }
    InputControl& Add(std::string name, ControlKind kind) { return root.AddChild(std::move(name), kind); }
    // A control by its path below the device, such as "leftStick/up"; null when absent.
    InputControl* Find(std::string_view path) const;

private:
    int id;
    std::string layout;
    std::vector<std::string> baseLayouts;
    bool isVirtual;
    InputControl root;
};

}  // namespace engine
