// CanvasScaler: how big one canvas unit is on screen: a constant factor, or the factor that
// maps a reference resolution onto the screen, matching its width, its height or a blend, or
// expanding (shrinking) the canvas so the whole reference fits inside the screen (covers it).
#pragma once

#include <glm/vec2.hpp>

#include "engine/core/Component.h"

namespace engine {

class CanvasScaler : public Component {
public:
    enum class ScaleMode { ConstantPixelSize = 0, ScaleWithScreenSize = 1 };
    // Expand: the canvas is at least the reference size both ways (portrait layouts stay whole
    // in a landscape window); Shrink: at most.
    enum class ScreenMatchMode { MatchWidthOrHeight = 0, Expand = 1, Shrink = 2 };

    ScaleMode uiScaleMode = ScaleMode::ConstantPixelSize;
    float scaleFactor = 1.0f;                       // ConstantPixelSize
    glm::vec2 referenceResolution{540.0f, 960.0f};  // ScaleWithScreenSize, pixels
    ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
    float matchWidthOrHeight = 0.0f;                // MatchWidthOrHeight: 0 the width, 1 the height

    // Screen pixels per canvas unit for a screen of that size; never 0 or less.
    float ComputeScaleFactor(glm::vec2 screenSize) const;

    void Serialize(Fields& fields) override;
};

}  // namespace engine
