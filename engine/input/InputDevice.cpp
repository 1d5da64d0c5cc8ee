// Layout matching and control lookup of input devices.
#include "engine/input/InputDevice.h"

namespace engine {

// Ties a layout name and its base layouts to a tree of controls under one root group. The root
// takes the layout as its name and is initialized after the member copy, because its initializer
// moves the parameter away. Lookups descend from the root, one path piece at a time.
InputDevice::InputDevice(int id, std::string layout, std::vector<std::string> baseLayouts, bool isVirtual)
    : id(id), layout(layout), baseLayouts(std::move(baseLayouts)), isVirtual(isVirtual),
      root(*this, std::move(layout), ControlKind::Group) {}

bool InputDevice::IsOfLayout(std::string_view name) const {
    if (InputNameEquals(layout, name)) return true;
    for (const std::string& base : baseLayouts) {
        if (InputNameEquals(base, name)) return true;
    }
    return false;
}

InputControl* InputDevice::Find(std::string_view path) const {
    InputControl* current = nullptr;
    const InputControl* parent = &root;
    // A missing piece sets both pointers to null and ends the walk, so a partly matching path
    // returns null rather than the last control found. An empty path also gives null.
    while (parent && !path.empty()) {
        size_t slash = path.find('/');
        current = parent->FindChild(path.substr(0, slash));
        parent = current;
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    }
    return current;
}

}  // namespace engine
