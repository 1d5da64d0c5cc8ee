// A device whose every fact is a field: for tests and for runs that want fixed facts.
#pragma once

#include "engine/platform/DeviceInfo.h"

namespace engine {

class FixedDeviceInfo : public DeviceInfo {
public:
    int processorFrequencyMhz = 0;
    std::string graphicsDeviceName;
    glm::ivec2 screenSize{1280, 720};
    glm::ivec2 currentResolution{1280, 720};
    Rect safeArea{0.0f, 0.0f, 1280.0f, 720.0f};
    std::string appVersion = "0.0.0";

    int ProcessorFrequencyMhz() const override { return processorFrequencyMhz; }
    std::string GraphicsDeviceName() const override { return graphicsDeviceName; }
    glm::ivec2 ScreenSize() const override { return screenSize; }
    glm::ivec2 CurrentResolution() const override { return currentResolution; }
    Rect SafeArea() const override { return safeArea; }
    std::string AppVersion() const override { return appVersion; }
};

}  // namespace engine
