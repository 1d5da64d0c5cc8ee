// Facts about the device the game runs on, behind an interface so tests and the quality
// decision can be given any device. Current() is the one the game asks.
#pragma once

#include "engine/core/Rect.h"

#include <glm/vec2.hpp>

#include <memory>
#include <string>

namespace engine {

class DeviceInfo {
public:
    virtual ~DeviceInfo() = default;

    virtual int ProcessorFrequencyMhz() const = 0;         // 0 when the OS does not say
    virtual std::string GraphicsDeviceName() const = 0;    // GL renderer string; empty without GL
    virtual glm::ivec2 ScreenSize() const = 0;             // the game's surface (window), pixels
    virtual glm::ivec2 CurrentResolution() const = 0;      // the display's current mode, pixels
    virtual Rect SafeArea() const = 0;                     // pixels from the bottom-left corner
    virtual std::string AppVersion() const = 0;

    // The device the game asks. Until one is installed this is a SystemDeviceInfo without a
    // window. Installing null restores that default. Not thread-safe: main thread only.
    static const DeviceInfo& Current();
    static void SetCurrent(std::unique_ptr<DeviceInfo> device);
};

}  // namespace engine
