// MarkerRegistry: marker type name -> factory, filled by the game (one line per kind) before
// any timeline is loaded. Explicit code, like ComponentRegistry.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/animation/TimelineMarker.h"

namespace engine {

class MarkerRegistry {
public:
    using Factory = std::function<std::unique_ptr<TimelineMarker>()>;

    static MarkerRegistry& Instance();

    template <typename T>
    void Register(const std::string& typeName) {
        Add(typeName, [] { return std::make_unique<T>(); });
    }
    // Registering a name again replaces its factory.
    void Add(const std::string& typeName, Factory factory);
    // Null when the name is unknown.
    std::unique_ptr<TimelineMarker> Create(std::string_view typeName) const;
    bool Has(std::string_view typeName) const;

private:
    MarkerRegistry() = default;
    std::unordered_map<std::string, Factory> factories;
};

}  // namespace engine
