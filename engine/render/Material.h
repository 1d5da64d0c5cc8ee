// A material: named colour and float properties read by the renderer's shading. The lit
// shading reads "_Color" (white when unset); the background gradient reads "_TopColor" and
// "_BottomColor". Other names are kept for the game and ignored by the renderer.
#pragma once

#include <glm/vec4.hpp>

#include <map>
#include <string>

namespace engine {

class Material {
public:
    static constexpr const char* COLOR = "_Color";
    static constexpr const char* TOP_COLOR = "_TopColor";
    static constexpr const char* BOTTOM_COLOR = "_BottomColor";

    Material() = default;
    explicit Material(std::string name) : name(std::move(name)) {}

    void SetColor(const std::string& property, glm::vec4 value) { colors[property] = value; }
    void SetFloat(const std::string& property, float value) { floats[property] = value; }
    // The property's value, or fallback when it was never set.
    glm::vec4 GetColor(const std::string& property, glm::vec4 fallback = glm::vec4(1.0f)) const;
    float GetFloat(const std::string& property, float fallback = 0.0f) const;
    bool HasColor(const std::string& property) const { return colors.contains(property); }
    bool HasFloat(const std::string& property) const { return floats.contains(property); }

    std::string name;
    bool lit = true;  // false: "_Color" times vertex colour, no light

private:
    std::map<std::string, glm::vec4, std::less<>> colors;
    std::map<std::string, float, std::less<>> floats;
};

}  // namespace engine
