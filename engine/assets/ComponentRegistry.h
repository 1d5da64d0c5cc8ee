// ComponentRegistry: component type name -> factory. The fields are read by each
// component's own Serialize. Registration is explicit code, one list per module.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/Component.h"

namespace engine {

class ComponentRegistry {
public:
    using Factory = std::function<std::unique_ptr<Component>()>;

    static ComponentRegistry& Instance();

    // The factory makes each T through Component::Make, so the world knows which frame hooks
    // T overrides; there is no other way in.
    template <typename T>
    void Register(const std::string& typeName) {
        Add(typeName, typeid(T), [] { return Component::Make<T>(); });
    }

    // Null when the name is unknown.
    std::unique_ptr<Component> Create(std::string_view typeName) const;
    bool Has(std::string_view typeName) const;
    // The registered name of a component's type ("" when unregistered).
    std::string NameOf(const Component& component) const;

    // Every registered type name, in no particular order.
    std::vector<std::string> TypeNames() const;

private:
    ComponentRegistry() = default;
    void Add(const std::string& typeName, std::type_index type, Factory factory);
    std::unordered_map<std::string, Factory> factories;
    std::unordered_map<std::type_index, std::string> names;
};

}  // namespace engine
