// UISafeAreaAdjuster: fits its rectangle's anchors to the screen's safe area before its first
// frame, keeping the shape of its canvas's reference resolution: on a screen wider than the
// reference (a landscape window for a portrait layout) the rectangle is the centred column of
// that shape, so nothing of the layout goes off-screen or stretches across it. The fit is made
// again when the screen's size changes (a resized window), not when only the safe area does.
#pragma once

#include <glm/vec2.hpp>

#include "engine/core/Component.h"
#include "engine/core/Rect.h"

namespace game {

class UISafeAreaAdjuster : public engine::Component {
public:
    void Start() override;
    void LateUpdate() override;

    // The safe area narrowed to the reference's shape (pixels); the whole area when the
    // reference is at least as wide as the area, or when there is no reference.
    static engine::Rect FitToReference(engine::Rect area, glm::vec2 referenceResolution);

private:
    void Apply();

    glm::vec2 appliedSize{0.0f};
};

}  // namespace game
