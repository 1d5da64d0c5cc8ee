// The settings screen.
#include "game/ui/screens/SettingsView.h"

namespace game {

void SettingsView::Init(std::function<void()>) {}

}  // namespace game
