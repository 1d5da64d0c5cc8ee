// Screen base: showing, hiding and the close action.
#include "game/ui/framework/UIView.h"

#include "engine/assets/Fields.h"
#include "engine/core/GameObject.h"
#include "game/ui/framework/UIViewManager.h"

namespace game {

// Shows and hides a screen by writing three canvas group values together, and builds button
// actions that close it. Start picks the canvas's render mode, and a screen whose canvas or group
// handle is empty skips the steps that need it.
void UIView::Awake() { canvasScaler = GetComponent<engine::CanvasScaler>(); }

void UIView::Start() {
    if (engine::Canvas* c = canvas.Get())
        c->renderMode = shouldScreenSpaceCamera ? engine::Canvas::RenderMode::ScreenSpaceCamera
                                                : engine::Canvas::RenderMode::ScreenSpaceOverlay;
}

void UIView::Show(bool flag) {
    engine::CanvasGroup* group = canvasGroup.Get();
    if (!group) return;
    group->alpha = flag ? 1.0f : 0.0f;
    group->interactable = flag;
    group->blocksRaycasts = flag;
}

bool UIView::IsShow() const {
    engine::CanvasGroup* group = canvasGroup.Get();
    return !group || group->alpha > 0.0f;
}

std::shared_ptr<ButtonAction> UIView::CreateActionWithClose(std::function<void()> action, ButtonSE se) {
    // The action can outlive the screen, so it holds a handle instead of a bare pointer.
    engine::Handle<UIView> self(this);
    auto close = [self, action = std::move(action)] {
        if (action) action();
        // Looked up after the callback, which may itself have destroyed the screen. Without force,
        // an unmanaged screen runs its action but stays open.
        if (UIView* view = self.Get()) UIViewManager::Instance().RemoveView(view, false);
    };
    return std::make_shared<ButtonAction>(std::move(close), se, ButtonAction::DEFAULT_INTERVAL);
}

void UIView::Serialize(engine::Fields& fields) {
    fields.Field("canvas", canvas);
    fields.Field("canvasGroup", canvasGroup);
    fields.Field("canvasScaler", canvasScaler);
    fields.Field("shouldScreenSpaceCamera", shouldScreenSpaceCamera);
}

}  // namespace game
