// Device classes and the quality rows they apply.
#include "game/presentation/quality/PerformanceLimit.h"

#include <algorithm>

#include "engine/platform/DeviceInfo.h"
#include "engine/render/RenderSettings.h"
#include "game/presentation/quality/ScreenResolution.h"

namespace game {

namespace {
// Sorts the device by processor clock and GPU name into a mode, then turns the mode into one row
// of numbers. Boot stores a pointer to the current render settings, and later rows write through
// it. Each row has ScreenResolution set the surface size first and then derives the render scale
// from the resulting height, so that order matters.
constexpr int TARGET_FRAME_RATE = 30;
constexpr int VSYNC_COUNT = 2;
constexpr int LOW_CPU_MHZ = 2350;   // below: low end
constexpr int HIGH_CPU_MHZ = 2810;  // from here: high end

int CpuMhz() { return engine::DeviceInfo::Current().ProcessorFrequencyMhz(); }
std::string GpuName() { return engine::DeviceInfo::Current().GraphicsDeviceName(); }
// An empty GPU name matches nothing, so such a device is classed by its clock alone.
bool GpuNameContains(const std::string& part) {
    const std::string name = GpuName();
    return !name.empty() && name.find(part) != std::string::npos;
}
}  // namespace

void PerformanceLimit::Boot() {
    // Must be set before the mode is applied, since ApplyRow stops after the surface size while
    // this pointer is null.
    currentGraphicsSettingsAsset = &engine::RenderSettings::Current();
    currentGraphicsSettingsAsset->targetFrameRate = TARGET_FRAME_RATE;
    currentGraphicsSettingsAsset->vSyncCount = VSYNC_COUNT;
    ApplyCurrentGraphicsMode(JudgeQualityLevelByDeviceSpec());
}

// The low-end test comes first, so a GPU it lists gives Low even at a high clock. Otherwise 2349
// MHz gives Low, 2350 to 2809 Middle, and 2810 or more High; Max is never chosen here.
GraphicsMode PerformanceLimit::JudgeQualityLevelByDeviceSpec() {
    if (IsLowSpecAndroid()) return GraphicsMode::Low;
    if (CpuMhz() < HIGH_CPU_MHZ) return GraphicsMode::Middle;
    return GraphicsMode::High;
}

void PerformanceLimit::ApplyCurrentGraphicsMode(GraphicsMode mode) {
    currentMode = mode;
    switch (mode) {
        case GraphicsMode::High: ApplyCurrentGraphicsModeHigh(); break;
        case GraphicsMode::Middle: ApplyCurrentGraphicsModeMiddle(); break;
        case GraphicsMode::Low: ApplyCurrentGraphicsModeLow(); break;
        default: break;
    }
}

void PerformanceLimit::ApplyCurrentGraphicsModeHigh() { ApplyRow(1920, 1280.0f, ANDROID_HIGH_RENDERSCALE, 2, true); }
void PerformanceLimit::ApplyCurrentGraphicsModeMiddle() { ApplyRow(1280, 1280.0f, ANDROID_MIDDLE_RENDERSCALE, 2, true); }
void PerformanceLimit::ApplyCurrentGraphicsModeLow() { ApplyRow(1024, 960.0f, ANDROID_RENDERSCALE, 1, true); }
// With setMsaa false the 0 is not written, and the sample count from the previous row stays in
// force.
void PerformanceLimit::ApplyCurrentGraphicsModeVeryLow() { ApplyRow(800, 760.0f, 0.9f, 0, false); }

void PerformanceLimit::ApplyRow(int baseLength, float renderScaleNumerator, float cap, int msaaSamples, bool setMsaa) {
    ScreenResolution::SetResolutionWithBaseLength(baseLength, 1.0f);
    // Before Boot there are no pipeline settings to write: only the surface size applies.
    if (!currentGraphicsSettingsAsset) return;
    const int height = ScreenResolution::Height();
    // On a 1920-pixel-high screen the High row keeps the height at 1920 and gets 1280 / 1920,
    // about 0.67. On a 2048-pixel-high screen the Low row halves the height to 1024, and 960 /
    // 1024 = 0.9375 is cut to the 0.9 cap. A height of zero takes the cap, which avoids the
    // division.
    const float scale = height > 0 ? std::min(renderScaleNumerator / static_cast<float>(height), cap) : cap;
    currentGraphicsSettingsAsset->quality.renderScale = scale;
    if (setMsaa) currentGraphicsSettingsAsset->quality.msaaSamples = msaaSamples;
}

float PerformanceLimit::GetMaxRenderScale(GraphicsMode mode) {
    if (mode == GraphicsMode::Middle) return ANDROID_MIDDLE_RENDERSCALE;
    if (mode == GraphicsMode::High) return ANDROID_HIGH_RENDERSCALE;
    return ANDROID_RENDERSCALE;
}

bool PerformanceLimit::IsLowSpecAndroid() {
    // A device that reports a clock of 0 also falls below the limit and counts as low end.
    return CpuMhz() < LOW_CPU_MHZ || IsMaliXXX("G71") || IsMaliXXX("T880");
}
bool PerformanceLimit::IsHighSpecAndroid() { return CpuMhz() >= HIGH_CPU_MHZ; }
bool PerformanceLimit::IsBestSpecAndroid() { return false; }
bool PerformanceLimit::IsMali() { return GpuNameContains("Mali-"); }
bool PerformanceLimit::IsMaliXXX(const std::string& ver) { return IsMali() && GpuNameContains(ver); }
bool PerformanceLimit::IsAdreno() { return GpuNameContains("Adreno"); }
bool PerformanceLimit::IsAdrenoXXX(int num) { return IsAdreno() && GpuNameContains(std::to_string(num)); }

// Only forgets the pointer and the mode; values already written to the render settings stay, and
// ScreenResolution has its own Reset.
void PerformanceLimit::Reset() {
    currentGraphicsSettingsAsset = nullptr;
    currentMode = GraphicsMode::Low;
}

}  // namespace game
