// Showing the licence texts.
#include "game/ui/screens/SettingsLicense.h"

#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "game/ui/framework/UIViewManager.h"
#include "game/ui/screens/PopupView.h"

namespace game {

// Loads the licence text and shows it in a popup with OK alone; a missing text is logged and
// replaced by MISSING_TEXT, so the popup still opens.
void SettingsLicense::Push() {
    auto text = engine::Resources::LoadText(LICENSE_KEY);
    if (!text) engine::Log::Error("The licence text {0} is missing", LICENSE_KEY);
    PopupView* popup = UIViewManager::Instance().AddView<PopupView>("PopupView", true);
    if (!popup) return;  // already logged by the registry
    // Both callbacks are unset, so OK does no more than hide the popup.
    popup->Init(POPUP_TITLE, text ? *text : std::string(MISSING_TEXT), nullptr, nullptr);
    popup->ShowOkOnly();
    popup->Show(true);
}

}  // namespace game
