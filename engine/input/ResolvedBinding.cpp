// Resolution of an action's bindings against the devices present, and their actuation.
#include "engine/input/ResolvedBinding.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "engine/input/InputAction.h"
#include "engine/input/InputActionAsset.h"
#include "engine/input/InputActionMap.h"
#include "engine/input/InputSystem.h"

namespace engine {

namespace {

// Starting from zero with a strict comparison, controls at rest give a null control, and on a tie
// the earlier one wins: magnitudes 0.5, 0.8, 0.8 pick the second.
Actuation MostActuated(const std::vector<InputControl*>& controls) {
    Actuation best;
    for (InputControl* control : controls) {
        float magnitude = control->Magnitude();
        if (magnitude > best.magnitude) best = {control->Value(), magnitude, control};
    }
    return best;
}

// When the name is no direction, the output is left untouched and false is returned.
bool ParseDirection(const std::string& name, ResolvedBinding::Direction& direction) {
    using D = ResolvedBinding::Direction;
    const std::pair<const char*, D> names[] = {{"up", D::Up}, {"down", D::Down}, {"left", D::Left}, {"right", D::Right}};
    for (const auto& [text, value] : names) {
        if (InputNameEquals(name, text)) {
            direction = value;
            return true;
        }
    }
    return false;
}

bool IsVectorComposite(const std::string& path) {
    // Anything from the first bracket on is dropped, so "2DVector(mode=1)" is compared as
    // "2DVector". Without a bracket, find gives npos and the whole path is kept.
    std::string kind = path.substr(0, path.find('('));
    return InputNameEquals(kind, "2DVector") || InputNameEquals(kind, "Dpad");
}

class Resolver {
public:
    // The map, asset and system are each taken from the one before. Members are initialised in the
    // order they are declared, so the declarations at the end of the class must keep this order.
    explicit Resolver(const InputAction& action)
        : map(action.ActionMap()), asset(map.Asset()), system(asset.System()) {}

    // Without a mask every row is live.
    bool Live(int index) const {
        const auto& mask = asset.BindingMask();
        return !mask || map.Bindings()[index].InGroup(*mask);
    }

    std::vector<InputControl*> Controls(int index) const {
        std::vector<InputControl*> controls;
        const InputControlPath* path = map.ParsedPath(index);
        // An unparsed path, an asset without a system and a row shut out by the mask all give an
        // empty list, which Read then reports as not actuated.
        if (!path || !system || !Live(index)) return controls;
        const auto& only = asset.Devices();
        for (const auto& device : system->Devices()) {
            // No device list means all devices are used, whereas an empty list matches none.
            if (only && std::find(only->begin(), only->end(), device->Id()) == only->end()) continue;
            path->Resolve(*device, controls);
        }
        return controls;
    }

    // Reads the parts that follow the composite row; returns the index after the last part.
    size_t Composite(size_t index, ResolvedBinding& resolved) const {
        const auto& bindings = map.Bindings();
        size_t i = index + 1;
        for (; i < bindings.size() && bindings[i].isPartOfComposite; ++i) {
            ResolvedBinding::Part part{};
            // A part with an unknown name drives nothing but is still stepped over, so the parts
            // after it stay in the composite.
            if (!ParseDirection(bindings[i].name, part.direction)) continue;
            part.controls = Controls(static_cast<int>(i));
            resolved.parts.push_back(std::move(part));
        }
        return i;
    }

    const InputActionMap& map;
    const InputActionAsset& asset;
    InputSystem* system;
};

}  // namespace

Actuation ResolvedBinding::Read() const {
    if (!isComposite) return MostActuated(controls);
    float pressed[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    Actuation result;
    float strongest = 0.0f;
    for (const Part& part : parts) {
        Actuation a = MostActuated(part.controls);
        // The direction's enum value is the index: up 0, down 1, left 2, right 3. Reordering
        // Direction would break the vector built below. An analogue control counts fully from the
        // press point on and not at all below it.
        if (a.magnitude >= InputControl::PRESS_POINT) pressed[static_cast<int>(part.direction)] = 1.0f;
        if (a.magnitude > strongest) {
            strongest = a.magnitude;
            result.control = a.control;
        }
    }
    // Up and right together give (1, 1), of length about 1.414, scaled to about (0.707, 0.707). Up
    // and down together cancel to zero, and the length test then avoids a division by zero.
    glm::vec2 v(pressed[3] - pressed[2], pressed[0] - pressed[1]);
    float length = glm::length(v);
    result.value = length > 0.0f ? v / length : v;
    result.magnitude = length > 0.0f ? 1.0f : 0.0f;
    // The strongest control was noted even if it was below the press point or cancelled by its
    // opposite, so it is cleared when the vector is zero.
    if (result.magnitude == 0.0f) result.control = nullptr;
    return result;
}

std::vector<ResolvedBinding> ResolvedBinding::ResolveAll(const InputAction& action) {
    Resolver resolver(action);
    std::vector<ResolvedBinding> result;
    const auto& bindings = resolver.map.Bindings();
    for (size_t i = 0; i < bindings.size();) {
        const InputBinding& binding = bindings[i];
        // Part rows are passed over here because their composite reads them. This also skips the
        // parts of a composite that belongs to another action or is of an unknown kind.
        if (binding.isPartOfComposite || !action.Names(binding.action)) {
            ++i;
            continue;
        }
        ResolvedBinding resolved;
        resolved.bindingIndex = static_cast<int>(i);
        resolved.isComposite = binding.isComposite;
        if (!binding.isComposite) {
            resolved.controls = resolver.Controls(static_cast<int>(i++));
        } else if (IsVectorComposite(binding.path)) {
            // The index jumps past the parts: with a composite in row 0, its parts in rows 1 to 4
            // and a plain binding in row 5, the results carry binding indexes 0 and 5.
            i = resolver.Composite(i, resolved);
        } else {
            ++i;  // an unknown composite kind drives nothing; the map warned when it was read
        }
        result.push_back(std::move(resolved));
    }
    return result;
}

}  // namespace engine
