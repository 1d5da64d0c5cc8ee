// Screen size and safe area.
#include "engine/ui/Screen.h"

#include <algorithm>

#include "engine/platform/DeviceInfo.h"

namespace engine {

void Screen::SetSize(int newWidth, int newHeight) {
    width = std::max(1, newWidth);
    height = std::max(1, newHeight);
    safeArea = {0.0f, 0.0f, static_cast<float>(width), static_cast<float>(height)};
}

void Screen::UpdateFromDevice(const DeviceInfo& device) {
    glm::ivec2 size = device.ScreenSize();
    if (size.x <= 0 || size.y <= 0) return;
    SetSize(size.x, size.y);
    SetSafeArea(device.SafeArea());
}

}  // namespace engine
