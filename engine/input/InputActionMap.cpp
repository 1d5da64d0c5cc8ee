// Actions and bindings of an action map.
#include "engine/input/InputActionMap.h"

#include "engine/core/Log.h"
#include "engine/input/InputControl.h"

namespace engine {

// Holds a map's actions and binding rows and parses each row's control path once, when the row is
// added, so that later lookups by index need no parsing. Rows and parsed paths lie in two parallel
// vectors that must stay the same length and in the same order. The map keeps no enabled flag of
// its own: enabling and disabling pass through to the actions, and the state is read back from
// them.
InputActionMap::InputActionMap(InputActionAsset& asset, std::string name, std::string id)
    : asset(asset), name(std::move(name)), id(std::move(id)) {}

InputAction& InputActionMap::AddAction(std::string actionName, std::string actionId, InputActionType type,
                                       std::string expectedControlType, bool initialStateCheck) {
    actions.push_back(std::make_unique<InputAction>(*this, std::move(actionName), std::move(actionId), type,
                                                    std::move(expectedControlType), initialStateCheck));
    return *actions.back();
}

void InputActionMap::AddBinding(InputBinding binding) {
    // Stays empty for a composite, whose `path` names a kind rather than a control, and for text
    // that does not parse.
    std::optional<InputControlPath> path;
    if (!binding.isComposite) {
        path = InputControlPath::Parse(binding.path);
        if (!path) Log::Warning("Input binding of '{0}' has a path that does not parse: '{1}'", binding.action, binding.path);
    } else {
        // Drops any parameters: "Dpad(x=1)" gives "Dpad". Without a parenthesis `find` returns
        // npos and the whole text is kept.
        std::string kind = binding.path.substr(0, binding.path.find('('));
        if (!InputNameEquals(kind, "2DVector") && !InputNameEquals(kind, "Dpad"))
            Log::Warning("Input composite '{0}' of '{1}' is of an unknown kind '{2}'", binding.name, binding.action, kind);
    }
    // Each row pushes to both vectors, even with no parsed path, or later indices would pair a
    // binding with the wrong path. The move comes after the warnings, which still read the
    // binding.
    bindings.push_back(std::move(binding));
    paths.push_back(std::move(path));
}

// Null covers an index out of range as well as a row without a parsed path.
const InputControlPath* InputActionMap::ParsedPath(int bindingIndex) const {
    if (bindingIndex < 0 || bindingIndex >= static_cast<int>(paths.size())) return nullptr;
    const auto& path = paths[bindingIndex];
    return path ? &*path : nullptr;
}

InputAction* InputActionMap::FindAction(std::string_view nameOrId) const {
    for (const auto& action : actions) {
        if (action->Names(nameOrId)) return action.get();
    }
    return nullptr;
}

void InputActionMap::Enable() {
    for (const auto& action : actions) action->Enable();
}

void InputActionMap::Disable() {
    for (const auto& action : actions) action->Disable();
}

bool InputActionMap::Enabled() const {
    for (const auto& action : actions) {
        if (action->Enabled()) return true;
    }
    return false;
}

}  // namespace engine
