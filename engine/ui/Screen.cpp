// Screen size and safe area.
#include "engine/ui/Screen.h"

#include <algorithm>

namespace engine {

void Screen::SetSize(int newWidth, int newHeight) {
    width = std::max(1, newWidth);
    height = std::max(1, newHeight);
    safeArea = {0.0f, 0.0f, static_cast<float>(width), static_cast<float>(height)};
}

}  // namespace engine
