// The installed device, with the system device as the default.
#include "engine/platform/DeviceInfo.h"

#include "engine/platform/SystemDeviceInfo.h"

namespace engine {

namespace {
std::unique_ptr<DeviceInfo>& Installed() {
    static std::unique_ptr<DeviceInfo> device;
    return device;
}
}  // namespace

const DeviceInfo& DeviceInfo::Current() {
    std::unique_ptr<DeviceInfo>& device = Installed();
    if (!device) device = std::make_unique<SystemDeviceInfo>();
    return *device;
}

void DeviceInfo::SetCurrent(std::unique_ptr<DeviceInfo> device) { Installed() = std::move(device); }

}  // namespace engine
