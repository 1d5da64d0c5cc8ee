// Anchors from the safe area.
#include "game/ui/framework/UISafeAreaAdjuster.h"

#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"

namespace game {

void UISafeAreaAdjuster::Start() {
    engine::Rect area = engine::Screen::SafeArea();
    glm::vec2 screen = engine::Screen::Size();  // at least one pixel each way
    engine::RectTransform& rect = engine::RectTransform::Require(GetGameObject());
    rect.SetAnchors(glm::vec2(area.x, area.y) / screen, glm::vec2(area.XMax(), area.YMax()) / screen);
}

}  // namespace game
