// PerformanceLimit: at start-up fixes the frame rate and classes the device (CPU clock, GPU
// name) as low, middle or high end, then applies the class as surface size, render scale and
// multisampling. ScreenResolution::Boot must run first. Main thread only.
#pragma once

#include <string>

#include "game/presentation/quality/GraphicsMode.h"

namespace engine {
struct RenderSettings;
}

namespace game {

class PerformanceLimit {
public:
    static constexpr float ANDROID_HIGH_RENDERSCALE = 1.0f;
    static constexpr float ANDROID_MIDDLE_RENDERSCALE = 1.0f;
    static constexpr float ANDROID_RENDERSCALE = 0.9f;

    static void Boot();
    // Records the mode; Low, Middle and High apply their settings, Max (or any other) none.
    static void ApplyCurrentGraphicsMode(GraphicsMode mode);
    // The very-low settings; the recorded mode stays.
    static void ApplyCurrentGraphicsModeVeryLow();
    static GraphicsMode CurrentMode() { return currentMode; }

    // Back to the state before Boot (tests).
    static void Reset();

private:
    static GraphicsMode JudgeQualityLevelByDeviceSpec();
    static void ApplyCurrentGraphicsModeHigh();
    static void ApplyCurrentGraphicsModeMiddle();
    static void ApplyCurrentGraphicsModeLow();
    // baseLength: surface height limit; numerator / surface height is the render scale, up to cap.
    static void ApplyRow(int baseLength, float renderScaleNumerator, float cap, int msaaSamples, bool setMsaa);
    static float GetMaxRenderScale(GraphicsMode mode);

    static bool IsLowSpecAndroid();
    static bool IsHighSpecAndroid();
    static bool IsBestSpecAndroid();
    static bool IsMali();
    static bool IsMaliXXX(const std::string& ver);
    static bool IsAdreno();
    static bool IsAdrenoXXX(int num);

    static inline engine::RenderSettings* currentGraphicsSettingsAsset = nullptr;
    static inline GraphicsMode currentMode = GraphicsMode::Low;
};

}  // namespace game
