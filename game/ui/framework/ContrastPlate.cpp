// ContrastPlate: the plate's colour chosen against its text's colour.
#include "game/ui/framework/ContrastPlate.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/ui/UIImage.h"

namespace game {

float ContrastPlate::Luminance(const glm::vec4& color) {
    auto linear = [](float v) { return v <= 0.04045f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f); };
    return 0.2126f * linear(color.r) + 0.7152f * linear(color.g) + 0.0722f * linear(color.b);
}

float ContrastPlate::ContrastRatio(const glm::vec4& a, const glm::vec4& b) {
    const float la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

glm::vec4 ContrastPlate::ColorBehind(const glm::vec4& textColor) const {
    return ContrastRatio(textColor, darkColor) >= ContrastRatio(textColor, lightColor) ? darkColor : lightColor;
}

// The first frame is drawn with the right plate too.
void ContrastPlate::Awake() { Follow(); }

// After Update, routines and tweens, where code sets the text's colour, and before drawing.
void ContrastPlate::LateUpdate() { Follow(); }

void ContrastPlate::Follow() {
    const engine::Text* message = text.Get();
    engine::UIImage* plate = GetGameObject().GetComponent<engine::UIImage>();
    if (message && plate) plate->color = ColorBehind(message->color);
}

void ContrastPlate::Serialize(engine::Fields& fields) {
    fields.Field("text", text);
    fields.Field("darkColor", darkColor);
    fields.Field("lightColor", lightColor);
}

}  // namespace game
