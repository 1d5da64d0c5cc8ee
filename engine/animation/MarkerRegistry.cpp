// Marker kinds by name.
#include "engine/animation/MarkerRegistry.h"

namespace engine {

// Keeps one process-wide map from type name to factory, built on the first Instance call; lookups
// copy the string_view into a std::string because the map is keyed by that type.
MarkerRegistry& MarkerRegistry::Instance() {
    static MarkerRegistry registry;
    return registry;
}

void MarkerRegistry::Add(const std::string& typeName, Factory factory) { factories[typeName] = std::move(factory); }

std::unique_ptr<TimelineMarker> MarkerRegistry::Create(std::string_view typeName) const {
    auto it = factories.find(std::string(typeName));
    return it == factories.end() ? nullptr : it->second();
}

bool MarkerRegistry::Has(std::string_view typeName) const { return factories.count(std::string(typeName)) != 0; }

}  // namespace engine
