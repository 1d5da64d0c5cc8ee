// Screen size and safe area.
#include "engine/ui/Screen.h"

#include <algorithm>

#include "engine/platform/DeviceInfo.h"

namespace engine {

// Holds the surface size, window size and safe area, and converts between window points (y down
// from the top) and screen points (y up from the bottom). SetSize resets the window size and safe
// area to the whole surface, so SetWindowSize and SetSafeArea belong after it.
void Screen::SetSize(int newWidth, int newHeight) {
    width = std::max(1, newWidth);
    height = std::max(1, newHeight);
    windowWidth = width;
    windowHeight = height;
    safeArea = {0.0f, 0.0f, static_cast<float>(width), static_cast<float>(height)};
}

void Screen::SetWindowSize(int newWidth, int newHeight) {
    windowWidth = std::max(1, newWidth);
    windowHeight = std::max(1, newHeight);
}

namespace {
// Surface pixels per window pixel, each way; exactly 1 when the window shows the surface as it is.
glm::vec2 SurfacePerWindow() {
    return {static_cast<float>(Screen::Width()) / static_cast<float>(Screen::WindowWidth()),
            static_cast<float>(Screen::Height()) / static_cast<float>(Screen::WindowHeight())};
}
}  // namespace

glm::vec2 Screen::FromWindowPoint(glm::vec2 windowPoint) {
    const glm::vec2 p = windowPoint * SurfacePerWindow();
    // In a surface 1200 high shown at half size, window y 100 scales to 200 and flips to 1000.
    return {p.x, static_cast<float>(height) - p.y};
}

glm::vec2 Screen::ToWindowPoint(glm::vec2 screenPoint) {
    return glm::vec2(screenPoint.x, static_cast<float>(height) - screenPoint.y) / SurfacePerWindow();
}

Rect Screen::ToWindowRect(const Rect& screenRect) {
    // The upper edge, y + height, becomes the window rectangle's y.
    const glm::vec2 topLeft = ToWindowPoint({screenRect.x, screenRect.y + screenRect.height});
    const glm::vec2 size = glm::vec2(screenRect.width, screenRect.height) / SurfacePerWindow();
    return {topLeft.x, topLeft.y, size.x, size.y};
}

void Screen::UpdateFromDevice(const DeviceInfo& device) {
    glm::ivec2 size = device.ScreenSize();
    // An unusable size keeps the previous values.
    if (size.x <= 0 || size.y <= 0) return;
    // Comes first, because it overwrites the safe area.
    SetSize(size.x, size.y);
    SetSafeArea(device.SafeArea());
}

}  // namespace engine
