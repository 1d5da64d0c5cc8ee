// ContrastPlate: keeps the image on its object dark behind light text and light behind dark
// text, so a text that code recolours stays readable on its plate whatever lies behind it.
#pragma once

#include <glm/vec4.hpp>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Text.h"

namespace game {

// Each frame, before drawing (LateUpdate), the image on this object takes whichever of
// darkColor and lightColor sets the text's colour off more, by WCAG 2 contrast of relative
// luminances (alpha left out). With the defaults every text whose colour is far from mid-grey
// reaches 4.5:1 on its plate (yellow and white on navy, blue and black on white); no pair of
// plates can do that for mid-grey text (luminance near 0.25).
class ContrastPlate : public engine::Component {
public:
    engine::Handle<engine::Text> text;                    // the text this plate lies behind
    glm::vec4 darkColor{0.137f, 0.224f, 0.357f, 0.94f};   // navy, behind light text
    glm::vec4 lightColor{1.0f, 1.0f, 1.0f, 0.94f};        // white, behind dark text

    // Relative luminance of an sRGB colour (WCAG 2), 0 for black to 1 for white.
    static float Luminance(const glm::vec4& color);
    // Contrast ratio of two colours, 1 (the same luminance) to 21 (black on white).
    static float ContrastRatio(const glm::vec4& a, const glm::vec4& b);
    // darkColor or lightColor, whichever contrasts more with textColor.
    glm::vec4 ColorBehind(const glm::vec4& textColor) const;

    void Awake() override;
    void LateUpdate() override;
    void Serialize(engine::Fields& fields) override;

private:
    void Follow();
};

}  // namespace game
