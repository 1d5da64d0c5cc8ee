// A set of action maps and control schemes read from a JSON description, driven by one
// input system. The asset registers with the system while both live; a system that goes
// first leaves the asset detached and inert.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/InputActionMap.h"
#include "engine/input/InputControlScheme.h"

namespace engine {

class InputSystem;

class InputActionAsset {
public:
    InputActionAsset(InputSystem& system, std::string name);
    ~InputActionAsset();
    InputActionAsset(const InputActionAsset&) = delete;
    InputActionAsset& operator=(const InputActionAsset&) = delete;

    // Reads `name`, `maps` (actions, bindings) and `controlSchemes`. Throws std::runtime_error
    // starting with source and naming what is wrong when the text is not such a description.
    static std::unique_ptr<InputActionAsset> FromJson(std::string_view json, InputSystem& system,
                                                      std::string_view source = "Input actions description");

    const std::string& Name() const { return name; }
    InputSystem* System() const { return system; }

    InputActionMap& AddMap(std::string mapName, std::string mapId);
    const std::vector<std::unique_ptr<InputActionMap>>& Maps() const { return maps; }
    InputActionMap* FindActionMap(std::string_view nameOrId) const;
    // "Map/Action", or an action name or id searched in every map. Throws std::out_of_range
    // when asked to and nothing is found.
    InputAction* FindAction(std::string_view nameOrId, bool throwIfNotFound = false) const;
    std::vector<InputAction*> Actions() const;
    bool Contains(const InputAction& action) const;

    std::vector<const InputBinding*> Bindings() const;
    // The index (over all maps) of the first binding matching every non-empty field of the
    // mask (path, name, action, groups); -1 when none. `action` receives the binding's action.
    int FindBinding(const InputBinding& mask, InputAction*& action) const;

    void AddControlScheme(InputControlScheme scheme) { controlSchemes.push_back(std::move(scheme)); }
    const std::vector<InputControlScheme>& ControlSchemes() const { return controlSchemes; }
    // -1 when no scheme has that name.
    int FindControlSchemeIndex(std::string_view schemeName) const;

    // A binding mask (one binding group) and a device list limit which bindings are live;
    // unset, every binding of every group is live on every device.
    const std::optional<std::string>& BindingMask() const { return bindingMask; }
    void SetBindingMask(std::optional<std::string> mask);
    const std::optional<std::vector<int>>& Devices() const { return devices; }
    void SetDevices(std::optional<std::vector<int>> deviceIds);

    void Enable();
    void Disable();

    // Called by the input system: one evaluation of every enabled action, in map order.
    // False when a callback destroyed this asset.
    bool EvaluateActions();
    void DetachSystem();
    void OnDeviceRemoved();

private:
    void InvalidateBindings();

    InputSystem* system;
    std::string name;
    std::vector<std::unique_ptr<InputActionMap>> maps;
    std::vector<InputControlScheme> controlSchemes;
    std::optional<std::string> bindingMask;
    std::optional<std::vector<int>> devices;
};

}  // namespace engine
