// Maps, lookups, masks and evaluation of an input-action asset.
#include "engine/input/InputActionAsset.h"

#include <stdexcept>

#include "engine/core/Json.h"
#include "engine/input/InputSystem.h"

namespace engine {

InputActionAsset::InputActionAsset(InputSystem& system, std::string name) : system(&system), name(std::move(name)) {
    system.AddAsset(*this);
}

InputActionAsset::~InputActionAsset() {
    if (system) system->RemoveAsset(*this);
}

namespace {


InputActionType ParseActionType(const std::string& text, const std::string& action) {
    if (text == "Value") return InputActionType::Value;
    if (text == "Button") return InputActionType::Button;
    if (text == "PassThrough") return InputActionType::PassThrough;
    throw std::runtime_error("action '" + action + "' has an unknown type '" + text + "'");
}

InputBinding ReadBinding(const Json& j) {
    InputBinding b;
    b.name = j.value("name", "");
    b.id = j.value("id", "");
    b.path = j.value("path", "");
    b.interactions = j.value("interactions", "");
    b.processors = j.value("processors", "");
    b.groups = j.value("groups", "");
    b.action = j.value("action", "");
    b.isComposite = j.value("isComposite", false);
    b.isPartOfComposite = j.value("isPartOfComposite", false);
    return b;
}

void ReadMap(const Json& j, InputActionAsset& asset) {
    InputActionMap& map = asset.AddMap(j.at("name").get<std::string>(), j.value("id", ""));
    for (const Json& a : j.value("actions", Json::array())) {
        std::string name = a.at("name").get<std::string>();
        InputActionType type = ParseActionType(a.value("type", "Value"), name);
        map.AddAction(name, a.value("id", ""), type, a.value("expectedControlType", ""),
                      a.value("initialStateCheck", false));
    }
    for (const Json& b : j.value("bindings", Json::array())) map.AddBinding(ReadBinding(b));
}

InputControlScheme ReadScheme(const Json& j) {
    InputControlScheme scheme;
    scheme.name = j.at("name").get<std::string>();
    scheme.bindingGroup = j.value("bindingGroup", "");
    for (const Json& d : j.value("devices", Json::array())) {
        scheme.deviceRequirements.push_back(
            {d.value("devicePath", ""), d.value("isOptional", false), d.value("isOR", false)});
    }
    return scheme;
}

}  // namespace

std::unique_ptr<InputActionAsset> InputActionAsset::FromJson(std::string_view json, InputSystem& system,
                                                              std::string_view source) {
    std::string error;
    const std::optional<Json> parsed = ParseJson(json, source, error);
    if (!parsed) throw std::runtime_error(error);
    const Json& root = *parsed;
    try {
        auto asset = std::make_unique<InputActionAsset>(system, root.value("name", ""));
        for (const Json& map : root.value("maps", Json::array())) ReadMap(map, *asset);
        for (const Json& scheme : root.value("controlSchemes", Json::array())) asset->AddControlScheme(ReadScheme(scheme));
        return asset;
    } catch (const Json::exception& e) {
        throw std::runtime_error(std::string(source) + ": " + e.what());
    } catch (const std::runtime_error& e) {
        throw std::runtime_error(std::string(source) + ": " + e.what());
    }
}

InputActionMap& InputActionAsset::AddMap(std::string mapName, std::string mapId) {
    maps.push_back(std::make_unique<InputActionMap>(*this, std::move(mapName), std::move(mapId)));
    return *maps.back();
}

InputActionMap* InputActionAsset::FindActionMap(std::string_view nameOrId) const {
    for (const auto& map : maps) {
        if (InputNameEquals(map->Name(), nameOrId) || (!map->Id().empty() && map->Id() == nameOrId)) return map.get();
    }
    return nullptr;
}

InputAction* InputActionAsset::FindAction(std::string_view nameOrId, bool throwIfNotFound) const {
    InputAction* found = nullptr;
    size_t slash = nameOrId.find('/');
    if (slash != std::string_view::npos) {
        if (InputActionMap* map = FindActionMap(nameOrId.substr(0, slash))) found = map->FindAction(nameOrId.substr(slash + 1));
    } else {
        for (const auto& map : maps) {
            if ((found = map->FindAction(nameOrId))) break;
        }
    }
    if (!found && throwIfNotFound)
        throw std::out_of_range("Cannot find action '" + std::string(nameOrId) + "' in '" + name + "'");
    return found;
}

std::vector<InputAction*> InputActionAsset::Actions() const {
    std::vector<InputAction*> result;
    for (const auto& map : maps) {
        for (const auto& action : map->Actions()) result.push_back(action.get());
    }
    return result;
}

bool InputActionAsset::Contains(const InputAction& action) const {
    for (InputAction* own : Actions()) {
        if (own == &action) return true;
    }
    return false;
}

std::vector<const InputBinding*> InputActionAsset::Bindings() const {
    std::vector<const InputBinding*> result;
    for (const auto& map : maps) {
        for (const InputBinding& binding : map->Bindings()) result.push_back(&binding);
    }
    return result;
}

int InputActionAsset::FindBinding(const InputBinding& mask, InputAction*& action) const {
    action = nullptr;
    int index = 0;
    for (const auto& map : maps) {
        for (const InputBinding& b : map->Bindings()) {
            bool groupsMatch = mask.groups.empty();
            for (const std::string& group : mask.Groups()) groupsMatch = groupsMatch || b.InGroup(group);
            bool match = (mask.path.empty() || InputNameEquals(mask.path, b.path)) &&
                         (mask.name.empty() || InputNameEquals(mask.name, b.name)) &&
                         (mask.action.empty() || InputNameEquals(mask.action, b.action)) && groupsMatch;
            if (match) {
                action = map->FindAction(b.action);
                return index;
            }
            ++index;
        }
    }
    return -1;
}

int InputActionAsset::FindControlSchemeIndex(std::string_view schemeName) const {
    for (size_t i = 0; i < controlSchemes.size(); ++i) {
        if (InputNameEquals(controlSchemes[i].name, schemeName)) return static_cast<int>(i);
    }
    return -1;
}

void InputActionAsset::SetBindingMask(std::optional<std::string> mask) {
    bindingMask = std::move(mask);
    InvalidateBindings();
}

void InputActionAsset::SetDevices(std::optional<std::vector<int>> deviceIds) {
    devices = std::move(deviceIds);
    InvalidateBindings();
}

void InputActionAsset::OnDeviceRemoved() { InvalidateBindings(); }

void InputActionAsset::InvalidateBindings() {
    for (InputAction* action : Actions()) action->InvalidateBindings();
}

void InputActionAsset::Enable() {
    for (const auto& map : maps) map->Enable();
}

void InputActionAsset::Disable() {
    for (const auto& map : maps) map->Disable();
}

bool InputActionAsset::EvaluateActions() {
    for (size_t m = 0; m < maps.size(); ++m) {
        const auto& actions = maps[m]->Actions();
        for (size_t a = 0; a < actions.size(); ++a) {
            if (!actions[a]->Evaluate()) return false;
        }
    }
    return true;
}

void InputActionAsset::DetachSystem() {
    system = nullptr;
    InvalidateBindings();
}

}  // namespace engine
