// Material property lookups.
#include "engine/render/Material.h"

namespace engine {

// Colours and floats sit in separate maps, so one name can hold both, and a lookup that misses
// returns the fallback without adding an entry.
glm::vec4 Material::GetColor(const std::string& property, glm::vec4 fallback) const {
    const auto found = colors.find(property);
    return found != colors.end() ? found->second : fallback;
}

float Material::GetFloat(const std::string& property, float fallback) const {
    const auto found = floats.find(property);
    return found != floats.end() ? found->second : fallback;
}

}  // namespace engine
