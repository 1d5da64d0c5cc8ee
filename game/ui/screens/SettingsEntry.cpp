// Wiring an entry's button.
#include "game/ui/screens/SettingsEntry.h"

#include "engine/assets/Fields.h"
#include "game/core/ComponentExtensions.h"

namespace game {

// Wires the button to RunPush, which calls the virtual Push, so a subclass supplies its action by
// overriding Push.
void SettingsEntry::Awake() {
    if (CustomButton* b = button.Get()) b->SetClickAction(BindAlive(this, &SettingsEntry::RunPush));
}

void SettingsEntry::Serialize(engine::Fields& fields) { fields.Field("button", button); }

}  // namespace game
