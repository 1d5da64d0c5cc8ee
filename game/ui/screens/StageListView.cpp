// The stage list screen.
#include "game/ui/screens/StageListView.h"

namespace game {

void StageListView::Init(std::function<void()>) {}

}  // namespace game
