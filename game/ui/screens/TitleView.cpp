// The title screen.
#include "game/ui/screens/TitleView.h"

namespace game {

void TitleView::Init(const std::string&, std::function<void()>, std::function<void()>, std::function<void()>) {}

}  // namespace game
