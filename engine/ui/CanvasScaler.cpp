// Scale factor of a canvas.
#include "engine/ui/CanvasScaler.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/Fields.h"

namespace engine {

namespace {
constexpr float MIN_SCALE = 1e-4f;
}

// Blending in log space keeps a half-way match symmetric: a screen twice as wide and half as
// tall as the reference scales by 1, not by 1.25.
float CanvasScaler::ComputeScaleFactor(glm::vec2 screenSize) const {
    if (uiScaleMode == ScaleMode::ConstantPixelSize) return std::max(MIN_SCALE, scaleFactor);
    if (referenceResolution.x <= 0.0f || referenceResolution.y <= 0.0f || screenSize.x <= 0.0f || screenSize.y <= 0.0f)
        return 1.0f;
    float byWidth = screenSize.x / referenceResolution.x;
    float byHeight = screenSize.y / referenceResolution.y;
    switch (screenMatchMode) {
        case ScreenMatchMode::Expand: return std::max(MIN_SCALE, std::min(byWidth, byHeight));
        case ScreenMatchMode::Shrink: return std::max(MIN_SCALE, std::max(byWidth, byHeight));
        case ScreenMatchMode::MatchWidthOrHeight: break;
    }
    float match = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
    float logWidth = std::log2(byWidth);
    float logHeight = std::log2(byHeight);
    return std::max(MIN_SCALE, std::exp2(logWidth + (logHeight - logWidth) * match));
}

void CanvasScaler::Serialize(Fields& fields) {
    fields.Field("uiScaleMode", uiScaleMode);
    fields.Field("scaleFactor", scaleFactor);
    fields.Field("referenceResolution", referenceResolution);
    fields.Field("screenMatchMode", screenMatchMode);
    fields.Field("matchWidthOrHeight", matchWidthOrHeight);
}

}  // namespace engine
