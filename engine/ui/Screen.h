// Screen: the facts about the surface the UI is laid out on (size and safe area in pixels), and
// the window that shows it. The window shows the whole surface scaled to its own size, as a
// phone's display shows a game that renders below the display's resolution, so a surface
// smaller than the window is laid out, hit-tested and drawn at its own size and only presented
// larger. The platform layer sets them when the window opens or changes; until then they are
// the 540 x 960 portrait default. Main thread only.
#pragma once

#include <glm/vec2.hpp>

#include "engine/core/Rect.h"

namespace engine {

class DeviceInfo;

class Screen {
public:
    static constexpr int DEFAULT_WIDTH = 540;
    static constexpr int DEFAULT_HEIGHT = 960;

    static int Width() { return width; }
    static int Height() { return height; }
    static glm::vec2 Size() { return {static_cast<float>(width), static_cast<float>(height)}; }
    // The window the surface is shown in, pixels; the surface's own size unless set apart.
    static int WindowWidth() { return windowWidth; }
    static int WindowHeight() { return windowHeight; }
    // Pixels from the lower-left corner; the whole screen unless the platform says otherwise.
    static Rect SafeArea() { return safeArea; }

    // Sizes below 1 pixel are raised to 1. The window is taken to be the same size. Also
    // resets the safe area to the whole screen; a platform with notches sets it again afterwards.
    static void SetSize(int newWidth, int newHeight);
    // The window that shows the surface, after SetSize; sizes below 1 pixel are raised to 1.
    static void SetWindowSize(int newWidth, int newHeight);
    static void SetSafeArea(const Rect& area) { safeArea = area; }
    // Takes the device's surface size and safe area; a device without a surface (no window)
    // changes nothing.
    static void UpdateFromDevice(const DeviceInfo& device);
    // Back to the portrait default (tests).
    static void Reset() { SetSize(DEFAULT_WIDTH, DEFAULT_HEIGHT); }

    // A window point (origin top-left, y down, as SDL reports it) as a screen point, and back.
    static glm::vec2 FromWindowPoint(glm::vec2 windowPoint);
    static glm::vec2 ToWindowPoint(glm::vec2 screenPoint);
    // A screen rectangle as the window shows it: pixels, origin top-left, y down.
    static Rect ToWindowRect(const Rect& screenRect);

private:
    static inline int width = DEFAULT_WIDTH;
    static inline int height = DEFAULT_HEIGHT;
    static inline int windowWidth = DEFAULT_WIDTH;
    static inline int windowHeight = DEFAULT_HEIGHT;
    static inline Rect safeArea{0.0f, 0.0f, static_cast<float>(DEFAULT_WIDTH), static_cast<float>(DEFAULT_HEIGHT)};
};

}  // namespace engine
