// The debug launcher's two buttons.
#include "game/ui/debug/DebugLauncherView.h"

#include "engine/assets/Fields.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/core/ComponentExtensions.h"
#include "game/ui/framework/UIViewManager.h"

namespace game {

// Wires two debug buttons when the object is created and answers their clicks. The overlay push
// reuses what it made earlier through a handle, while the menu push asks the view manager for the
// menu every time and initialises it again before showing it.
void DebugLauncherView::Awake() {
    UIView::Awake();
    Init();
    if (!developmentBuild) GetGameObject().SetActive(false);  // a player's build: no debug buttons on the title
}

void DebugLauncherView::Init() {
    if (CustomButton* b = performanceButton.Get()) b->SetClickAction(BindAlive(this, &DebugLauncherView::PushPerformance));
    if (CustomButton* b = debugButton.Get()) b->SetClickAction(BindAlive(this, &DebugLauncherView::PushDebug));
}

void DebugLauncherView::PushPerformance() {
    if (engine::GameObject* overlay = performanceIndicator.Get()) {
        overlay->SetActive(!overlay->ActiveSelf());
        return;
    }
    engine::GameObject* original = performanceIndicatorPrefab.Get();
    if (!original) {
        engine::Log::Warning("DebugLauncherView {0}: no overlay template is set", GetGameObject().name);
        return;
    }
    engine::GameObject* overlay = engine::World::Current()->Instantiate(*original);
    if (!overlay) return;
    // Switched on explicitly, so the first push shows the overlay even if the template is kept
    // inactive.
    overlay->SetActive(true);
    performanceIndicator = overlay;
}

void DebugLauncherView::PushDebug() {
    DebugMenuView* menu = UIViewManager::Instance().AddView<DebugMenuView>("DebugMenuView", true);
    debugMenuView = menu;
    if (!menu) return;
    // The close action is stored in the menu's own button, so it captures a handle instead of the
    // raw pointer and looks the menu up at click time.
    engine::Handle<DebugMenuView> handle(menu);
    // Init runs on each push, so the label catches up with the current scheme before the menu
    // appears.
    menu->Init([handle] {
        if (DebugMenuView* live = handle.Get()) live->Show(false);
    });
    menu->Show(true);
}

void DebugLauncherView::Serialize(engine::Fields& fields) {
    UIView::Serialize(fields);
    fields.Field("performanceButton", performanceButton);
    fields.Field("debugButton", debugButton);
    fields.Field("performanceIndicatorPrefab", performanceIndicatorPrefab);
}

}  // namespace game
