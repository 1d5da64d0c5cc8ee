// A named group of actions and the bindings that feed them, in stored order.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/InputAction.h"
#include "engine/input/InputBinding.h"
#include "engine/input/InputControlPath.h"

namespace engine {

class InputActionAsset;

class InputActionMap {
public:
    InputActionMap(InputActionAsset& asset, std::string name, std::string id);
    InputActionMap(const InputActionMap&) = delete;
    InputActionMap& operator=(const InputActionMap&) = delete;

    const std::string& Name() const { return name; }
    const std::string& Id() const { return id; }
    InputActionAsset& Asset() const { return asset; }

    InputAction& AddAction(std::string actionName, std::string actionId, InputActionType type,
                           std::string expectedControlType, bool initialStateCheck);
    // A path that does not parse is kept (and reported) but drives nothing.
    void AddBinding(InputBinding binding);

    const std::vector<std::unique_ptr<InputAction>>& Actions() const { return actions; }
    const std::vector<InputBinding>& Bindings() const { return bindings; }
    const InputControlPath* ParsedPath(int bindingIndex) const;
    InputAction* FindAction(std::string_view nameOrId) const;

    void Enable();
    void Disable();
    // True while any of its actions is enabled.
    bool Enabled() const;

private:
    InputActionAsset& asset;
    std::string name;
    std::string id;
    std::vector<std::unique_ptr<InputAction>> actions;
    std::vector<InputBinding> bindings;
    std::vector<std::optional<InputControlPath>> paths;
};

}  // namespace engine
