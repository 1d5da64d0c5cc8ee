// Material property lookups.
#include "engine/render/Material.h"

namespace engine {

void Material::SetColor(std::string_view property, glm::vec4 value) {
    const auto found = colors.find(property);
    if (found != colors.end()) found->second = value;
    else colors.emplace(std::string(property), value);
}

void Material::SetFloat(std::string_view property, float value) {
    const auto found = floats.find(property);
    if (found != floats.end()) found->second = value;
    else floats.emplace(std::string(property), value);
}

glm::vec4 Material::GetColor(std::string_view property, glm::vec4 fallback) const {
    const auto found = colors.find(property);
    return found != colors.end() ? found->second : fallback;
}

float Material::GetFloat(std::string_view property, float fallback) const {
    const auto found = floats.find(property);
    return found != floats.end() ? found->second : fallback;
}

}  // namespace engine
