// ScreenResolution: the full-screen surface size arithmetic. Boot records the screen size;
// later calls shrink the surface so its height stays within a base length and ask the
// platform for it. Main thread only.
#pragma once

#include <functional>
#include <vector>

namespace game {

class ScreenResolution {
public:
    using ResolutionChanged = std::function<void(int width, int height)>;

    static void Boot();
    // Does nothing when baseLength is the one applied last, whatever the scale.
    static void SetResolutionWithBaseLength(int baseLength, float scale);
    static void SetResolution(float scale);
    // Every registered callback is told of each applied change, in order of registration.
    static void RegisterResolutionChangedCallback(ResolutionChanged func);
    // The safe area's top and bottom edges (pixels from the bottom) in recorded-screen pixels.
    static void CalcOffsetYForSafeArea(int& offsetTop, int& offsetBottom);

    static int OriginalWidth() { return originalWidth; }
    static int OriginalHeight() { return originalHeight; }
    static int Width() { return width; }
    static int Height() { return height; }

    // Back to the state before Boot, callbacks dropped (tests).
    static void Reset();

private:
    static inline int originalWidth = 0;
    static inline int originalHeight = 0;
    static inline int width = 0;
    static inline int height = 0;
    static inline float convertRate = 1.0f;
    static inline int refLength = 0;
    static inline std::vector<ResolutionChanged> resolutionChangedCallback;
};

}  // namespace game
