// The real device facts on a Linux desktop: CPU clock from cpufreq or /proc/cpuinfo, the GPU
// name and screen size from the window, the safe area as the whole window. A headless run
// has a screen of the size asked and no GPU name, with or without a GL context.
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
    // A headless device: the screen and the display's mode are headlessScreen, and it names no
    // GPU, so the game classes the machine the same whether or not a frame is drawn.
    explicit SystemDeviceInfo(glm::ivec2 headlessScreen);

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

    const Window* window = nullptr;
    bool headless = false;
    glm::ivec2 headlessScreen{0, 0};
    int cpuMhz;
};

}  // namespace engine
