// Anchors from the safe area, letterboxed to the reference's shape.
#include "game/ui/framework/UISafeAreaAdjuster.h"

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"

namespace game {

engine::Rect UISafeAreaAdjuster::FitToReference(engine::Rect area, glm::vec2 referenceResolution) {
    if (referenceResolution.x <= 0.0f || referenceResolution.y <= 0.0f) return area;
    float widest = area.height * referenceResolution.x / referenceResolution.y;
    if (area.width <= widest) return area;
    area.x += (area.width - widest) * 0.5f;
    area.width = widest;
    return area;
}

void UISafeAreaAdjuster::Start() { Apply(); }

// A resized window gives a new screen size (and with it a new safe area); a safe area that
// changes on its own is not followed.
void UISafeAreaAdjuster::LateUpdate() {
    if (engine::Screen::Size() != appliedSize) Apply();
}

void UISafeAreaAdjuster::Apply() {
    appliedSize = engine::Screen::Size();  // at least one pixel each way
    engine::Rect area = engine::Screen::SafeArea();
    if (auto* scaler = GetGameObject().GetComponentInParent<engine::CanvasScaler>();
        scaler && scaler->uiScaleMode == engine::CanvasScaler::ScaleMode::ScaleWithScreenSize)
        area = FitToReference(area, scaler->referenceResolution);
    engine::RectTransform& rect = engine::RectTransform::Require(GetGameObject());
    rect.SetAnchors(glm::vec2(area.x, area.y) / appliedSize, glm::vec2(area.XMax(), area.YMax()) / appliedSize);
}

}  // namespace game
