// The real device facts on a Linux desktop: CPU clock from cpufreq or /proc/cpuinfo, the GPU
// name and screen size from the window, the safe area as the whole window.
#pragma once

#include "engine/platform/DeviceInfo.h"

#include <string_view>

namespace engine {

class Window;

class SystemDeviceInfo : public DeviceInfo {
public:
    // The window gives the GPU name and the surface size; without one they are empty / zero.
    // The window must outlive this object.
    explicit SystemDeviceInfo(const Window* window = nullptr);

    int ProcessorFrequencyMhz() const override { return cpuMhz; }
    std::string GraphicsDeviceName() const override;
    glm::ivec2 ScreenSize() const override;
    glm::ivec2 CurrentResolution() const override;
    Rect SafeArea() const override;
    std::string AppVersion() const override { return RAILWALK_VERSION; }

    // The highest "cpu MHz" of a /proc/cpuinfo text, rounded; 0 when none is found.
    static int ParseCpuInfoMhz(std::string_view cpuinfo);
    // A cpufreq value in kHz ("2600000\n") in MHz; 0 when it is not a number.
    static int ParseCpuFreqKhz(std::string_view text);

private:
    static int ReadProcessorFrequencyMhz();

    const Window* window;
    int cpuMhz;
};

}  // namespace engine
