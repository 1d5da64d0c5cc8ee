// The settings screen.
#include "game/ui/screens/SettingsView.h"

#include "engine/assets/Fields.h"

namespace game {

// Gives the caller's close action to the close button when one is set, and exposes that button's
// handle as a field.
void SettingsView::Init(std::function<void()> onPushClose) {
    if (CustomButton* button = closeButton.Get()) button->SetClickAction(std::move(onPushClose));
}

void SettingsView::Serialize(engine::Fields& fields) {
    UIView::Serialize(fields);
    fields.Field("closeButton", closeButton);
}

}  // namespace game
