// The registry of component type names; it starts empty (see engine/EngineComponents.h).
#include "engine/assets/ComponentRegistry.h"

namespace engine {

// Keeps two maps in one process-wide object: name to factory, for building components, and type to
// name, for finding the name again. Add fills both, so lookups give null or an empty string until
// registration has run.
ComponentRegistry& ComponentRegistry::Instance() {
    static ComponentRegistry registry;
    return registry;
}

void ComponentRegistry::Add(const std::string& typeName, std::type_index type, Factory factory) {
    factories[typeName] = std::move(factory);
    names.insert_or_assign(type, typeName);
}

std::unique_ptr<Component> ComponentRegistry::Create(std::string_view typeName) const {
    auto it = factories.find(std::string(typeName));
    return it == factories.end() ? nullptr : it->second();
}

std::vector<std::string> ComponentRegistry::TypeNames() const {
    std::vector<std::string> out;
    for (const auto& [name, factory] : factories) out.push_back(name);
    return out;
}

bool ComponentRegistry::Has(std::string_view typeName) const { return factories.count(std::string(typeName)) > 0; }

// typeid on the reference yields the component's dynamic type, so a derived component isn't
// reported under its base's name. A type added under two names gives the later one.
std::string ComponentRegistry::NameOf(const Component& component) const {
    auto it = names.find(typeid(component));
    return it == names.end() ? std::string() : it->second;
}

}  // namespace engine
