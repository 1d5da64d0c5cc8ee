// Device facts: OS text parsing, the installable current device, and the real system one.
#include "engine/platform/FixedDeviceInfo.h"
#include "engine/platform/SystemDeviceInfo.h"
#include "engine/platform/Window.h"

#include "tests/support/HeadlessWindow.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

// Checks device facts at three levels: clock speeds parsed out of CPU text, a replaceable current
// device, and a system device built from a window, from a bare size or from nothing. The parsers
// are static, so their cases need no device at all. The current device is shared state reached
// through static calls, so the case that installs a fake must reset it before it ends.
TEST(SystemDeviceInfo, ParsesTheFastestCoreFromCpuInfo) {
    const char* cpuinfo =
        "processor\t: 0\ncpu MHz\t\t: 1800.000\nflags\t: fpu\n\n"
        "processor\t: 1\ncpu MHz\t\t: 2349.6\n\nmodel name\t: cpu MHz lookalike\n";
    // The highest clock wins and is rounded: 1800.000 and 2349.6 give 2350, where cutting the
    // fraction would give 2349. The last line has "cpu MHz" after its colon, as a value, and must
    // not be taken for a clock line.
    EXPECT_EQ(SystemDeviceInfo::ParseCpuInfoMhz(cpuinfo), 2350);
    EXPECT_EQ(SystemDeviceInfo::ParseCpuInfoMhz("processor : 0\nBogoMIPS : 38.40\n"), 0);  // ARM: no clock line
    EXPECT_EQ(SystemDeviceInfo::ParseCpuInfoMhz(""), 0);
}

TEST(SystemDeviceInfo, ParsesCpuFreqKilohertz) {
    EXPECT_EQ(SystemDeviceInfo::ParseCpuFreqKhz("2810000\n"), 2810);
    EXPECT_EQ(SystemDeviceInfo::ParseCpuFreqKhz("abc"), 0);
    EXPECT_EQ(SystemDeviceInfo::ParseCpuFreqKhz(""), 0);
}

TEST(DeviceInfo, InstalledDeviceIsCurrentUntilReset) {
    auto fixed = std::make_unique<FixedDeviceInfo>();
    fixed->processorFrequencyMhz = 2809;
    fixed->graphicsDeviceName = "Mali-G71";
    DeviceInfo::SetCurrent(std::move(fixed));
    EXPECT_EQ(DeviceInfo::Current().ProcessorFrequencyMhz(), 2809);
    EXPECT_EQ(DeviceInfo::Current().GraphicsDeviceName(), "Mali-G71");
    // Null brings a SystemDeviceInfo back, which keeps the fake 2809 MHz from reaching later
    // tests.
    DeviceInfo::SetCurrent(nullptr);
    EXPECT_NE(dynamic_cast<const SystemDeviceInfo*>(&DeviceInfo::Current()), nullptr);
    EXPECT_EQ(DeviceInfo::Current().AppVersion(), RAILWALK_VERSION);
}

TEST(SystemDeviceInfo, ReadsTheWindowAndTheGpu) {
    const ::test::HeadlessWindow headless(96, 48);
    if (!headless.window) GTEST_SKIP() << ::test::NO_GL_CONTEXT;
    const SystemDeviceInfo device(headless.window.get());
    EXPECT_EQ(device.ScreenSize(), glm::ivec2(96, 48));
    EXPECT_EQ(device.SafeArea(), (Rect{0, 0, 96, 48}));
    EXPECT_FALSE(device.GraphicsDeviceName().empty());
    EXPECT_GE(device.ProcessorFrequencyMhz(), 0);
}

TEST(SystemDeviceInfo, AHeadlessDeviceHasItsScreenAndNoGpuWithOrWithoutAWindow) {
    const SystemDeviceInfo device(glm::ivec2(540, 1400));
    EXPECT_EQ(device.ScreenSize(), glm::ivec2(540, 1400));
    EXPECT_EQ(device.CurrentResolution(), glm::ivec2(540, 1400));
    EXPECT_EQ(device.SafeArea(), (Rect{0, 0, 540, 1400}));
    EXPECT_EQ(device.GraphicsDeviceName(), "");
    // A GL window open beside it (a run that draws its last frame) changes none of that.
    const ::test::HeadlessWindow headless(96, 48);
    EXPECT_EQ(device.CurrentResolution(), glm::ivec2(540, 1400));
    EXPECT_EQ(device.GraphicsDeviceName(), "");
    // The clock does not depend on how the device was built, so one made without arguments must
    // agree.
    EXPECT_EQ(device.ProcessorFrequencyMhz(), SystemDeviceInfo().ProcessorFrequencyMhz());
}

}  // namespace
}  // namespace engine
