// Surface size from the recorded screen size and a base length; all in 32-bit floats,
// truncating toward zero like the device code this replaces on phones.
#include "game/presentation/quality/ScreenResolution.h"

#include <algorithm>
#include <cmath>

#include "engine/platform/DeviceInfo.h"
#include "engine/render/RenderSettings.h"

namespace game {

namespace {
bool IsAboutOne(float scale) { return std::abs(scale - 1.0f) < 0.000001f * std::max(std::abs(scale), 1.0f); }
}  // namespace

void ScreenResolution::Boot() {
    const glm::ivec2 screen = engine::DeviceInfo::Current().ScreenSize();
    originalWidth = screen.x;
    originalHeight = screen.y;
    width = originalWidth;
    height = originalHeight;
}

void ScreenResolution::SetResolutionWithBaseLength(int baseLength, float scale) {
    if (baseLength == refLength) return;
    refLength = baseLength;
    SetResolution(scale);
}

void ScreenResolution::SetResolution(float scale) {
    // A screen that reports no height is never scaled (the rate would be undefined).
    convertRate = originalHeight > 0
                      ? std::min(static_cast<float>(refLength) / static_cast<float>(originalHeight), 1.0f)
                      : 1.0f;
    width = static_cast<int>(convertRate * static_cast<float>(originalWidth));
    height = static_cast<int>(convertRate * static_cast<float>(originalHeight));
    if (!IsAboutOne(scale)) {
        width = static_cast<int>(static_cast<float>(width) * scale);
        height = static_cast<int>(static_cast<float>(height) * scale);
    }
    engine::RenderSettings::Current().resolution = {width, height};
    for (const ResolutionChanged& callback : resolutionChangedCallback)
        if (callback) callback(width, height);
}

void ScreenResolution::RegisterResolutionChangedCallback(ResolutionChanged func) {
    resolutionChangedCallback.push_back(std::move(func));
}

void ScreenResolution::CalcOffsetYForSafeArea(int& offsetTop, int& offsetBottom) {
    const engine::DeviceInfo& device = engine::DeviceInfo::Current();
    const int displayHeight = device.CurrentResolution().y;
    // Without a display height there is no ratio to scale by: no offsets.
    if (displayHeight <= 0) {
        offsetTop = 0;
        offsetBottom = 0;
        return;
    }
    const float ratio = static_cast<float>(originalHeight) / static_cast<float>(displayHeight);
    const engine::Rect safe = device.SafeArea();
    offsetTop = static_cast<int>(ratio * safe.YMax());
    offsetBottom = static_cast<int>(ratio * safe.y);
}

void ScreenResolution::Reset() {
    originalWidth = originalHeight = width = height = 0;
    convertRate = 1.0f;
    refLength = 0;
    resolutionChangedCallback.clear();
}

}  // namespace game
