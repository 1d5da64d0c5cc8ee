// Device classes, surface sizes, render scale and multisampling chosen at start-up.
#include <gtest/gtest.h>

#include <memory>

#include "engine/platform/FixedDeviceInfo.h"
#include "engine/render/RenderSettings.h"
#include "game/presentation/quality/PerformanceLimit.h"
#include "game/presentation/quality/ScreenResolution.h"

using game::GraphicsMode;
using game::PerformanceLimit;
using game::ScreenResolution;

namespace {
// Runs the start-up choices against a made-up device and reads them back from ScreenResolution,
// PerformanceLimit and RenderSettings. These three and the current device are shared static state,
// so it is reset around each test and between the cases of a table. A test installs a device
// first, then boots ScreenResolution, which records the screen size, and then PerformanceLimit,
// which picks the mode and with it the surface size, render scale and multisampling. Tests that
// need only the resolution part leave the last step out.
class Quality : public ::testing::Test {
protected:
    void SetUp() override { ResetAll(); }
    void TearDown() override {
        ResetAll();
        engine::DeviceInfo::SetCurrent(nullptr);
    }
    // Leaves the installed device in place: Install replaces it, and TearDown removes it
    // separately.
    static void ResetAll() {
        ScreenResolution::Reset();
        PerformanceLimit::Reset();
        engine::RenderSettings::Reset();
    }
    // Screen size and current resolution are the same here, so no scaling between them enters the
    // results. The device is filled in before the move, which hands it over.
    static void Install(int cpuMhz, std::string gpu, glm::ivec2 screen) {
        auto device = std::make_unique<engine::FixedDeviceInfo>();
        device->processorFrequencyMhz = cpuMhz;
        device->graphicsDeviceName = std::move(gpu);
        device->screenSize = screen;
        device->currentResolution = screen;
        engine::DeviceInfo::SetCurrent(std::move(device));
    }
    static void Boot(int cpuMhz, std::string gpu, glm::ivec2 screen) {
        Install(cpuMhz, std::move(gpu), screen);
        ScreenResolution::Boot();
        PerformanceLimit::Boot();
    }
    static const engine::RenderSettings& Settings() { return engine::RenderSettings::Current(); }
};
}  // namespace

TEST_F(Quality, DeviceClassFromCpuClockAndGpuName) {
    struct Case {
        int cpuMhz;
        const char* gpu;
        GraphicsMode expected;
    };
    // The clock limits are inclusive from below: 2350 starts Middle and 2810 starts High. The rows
    // at 3000 MHz would be High by clock, so a Low there comes from the GPU name alone.
    const Case cases[] = {
        {0, "", GraphicsMode::Low},  // no clock reported
        {2349, "", GraphicsMode::Low},
        {2350, "", GraphicsMode::Middle},
        {2809, "", GraphicsMode::Middle},
        {2810, "", GraphicsMode::High},
        {3000, "Mali-G71", GraphicsMode::Low},
        {3000, "Mali-G710", GraphicsMode::Low},  // contains "G71"
        {3000, "Mali-T880 MP12", GraphicsMode::Low},
        {3000, "Mali-G76", GraphicsMode::High},
        {3000, "G71", GraphicsMode::High},       // not a Mali
        {3000, "mali-G71", GraphicsMode::High},  // case-sensitive
        {2600, "Adreno (TM) 640", GraphicsMode::Middle},
    };
    for (const Case& c : cases) {
        ResetAll();
        Boot(c.cpuMhz, c.gpu, {1080, 2400});
        EXPECT_EQ(PerformanceLimit::CurrentMode(), c.expected) << c.cpuMhz << " MHz, '" << c.gpu << "'";
    }
    // Read after the loop, so these are the values left by the last case, a Middle device.
    EXPECT_EQ(Settings().targetFrameRate, 30);
    EXPECT_EQ(Settings().vSyncCount, 2);
}

TEST_F(Quality, EachModeSizesTheSurfaceAndScalesThe3dImage) {
    struct Case {
        glm::ivec2 screen;
        GraphicsMode mode;
        glm::ivec2 surface;
        float renderScale;
        int msaa;
    };
    // Portrait High: the height is brought down to 1920 and the width follows, 1080 * 1920 / 2400
    // = 864. Widths are cut, not rounded: Low gives 460.8, so 460, and in landscape 2275.6, so
    // 2275. A height already within the mode's base is kept, never enlarged. In High the render
    // scale brings a 1920 high surface back to 1280 lines for the 3D image, while 1080 lines need
    // no reduction.
    const Case cases[] = {
        {{1080, 2400}, GraphicsMode::High, {864, 1920}, 1280.0f / 1920.0f, 2},
        {{1080, 2400}, GraphicsMode::Middle, {576, 1280}, 1.0f, 2},
        {{1080, 2400}, GraphicsMode::Low, {460, 1024}, 0.9f, 1},
        {{2400, 1080}, GraphicsMode::High, {2400, 1080}, 1.0f, 2},  // landscape: height within the base
        {{2400, 1080}, GraphicsMode::Middle, {2400, 1080}, 1.0f, 2},
        {{2400, 1080}, GraphicsMode::Low, {2275, 1024}, 0.9f, 1},
        {{720, 1280}, GraphicsMode::Middle, {720, 1280}, 1.0f, 2},
        {{720, 1280}, GraphicsMode::Low, {576, 1024}, 0.9f, 1},
    };
    for (const Case& c : cases) {
        ResetAll();
        // The mode is reached through the clock, using the lowest value for High and Middle and
        // the highest for Low; the empty GPU name leaves the choice to the clock.
        const int cpuMhz = c.mode == GraphicsMode::High ? 2810 : c.mode == GraphicsMode::Middle ? 2350 : 2349;
        Boot(cpuMhz, "", c.screen);
        const auto where = ::testing::Message() << c.screen.x << "x" << c.screen.y << " mode " << static_cast<int>(c.mode);
        EXPECT_EQ(glm::ivec2(ScreenResolution::Width(), ScreenResolution::Height()), c.surface) << where;
        EXPECT_EQ(Settings().resolution, c.surface) << where;
        EXPECT_NEAR(Settings().quality.renderScale, c.renderScale, 1e-5f) << where;
        EXPECT_EQ(Settings().quality.msaaSamples, c.msaa) << where;
        EXPECT_EQ(PerformanceLimit::CurrentMode(), c.mode) << where;
    }
}

TEST_F(Quality, MaxRecordsTheModeAndChangesNothing) {
    Boot(2600, "", {1080, 2400});
    // A copy, not a reference: Settings() returns the live object, which would only be compared
    // with itself below.
    const engine::RenderSettings before = Settings();
    PerformanceLimit::ApplyCurrentGraphicsMode(GraphicsMode::Max);
    EXPECT_EQ(PerformanceLimit::CurrentMode(), GraphicsMode::Max);
    EXPECT_EQ(Settings().resolution, before.resolution);
    EXPECT_EQ(Settings().quality.renderScale, before.quality.renderScale);
    EXPECT_EQ(Settings().quality.msaaSamples, before.quality.msaaSamples);
}

TEST_F(Quality, VeryLowKeepsModeAndMultisampling) {
    Boot(2600, "", {1080, 2400});
    PerformanceLimit::ApplyCurrentGraphicsModeVeryLow();
    EXPECT_EQ(PerformanceLimit::CurrentMode(), GraphicsMode::Middle);
    EXPECT_EQ(ScreenResolution::Height(), 800);
    // 1080 * 800 / 2400 = 360.
    EXPECT_EQ(ScreenResolution::Width(), 360);
    EXPECT_NEAR(Settings().quality.renderScale, 0.9f, 1e-6f);
    // Low would have set 1, so this tells the very low setting apart from a switch to Low.
    EXPECT_EQ(Settings().quality.msaaSamples, 2);
}

TEST_F(Quality, SameBaseLengthChangesNothingAndScaleAppliesAfterTruncation) {
    Install(2600, "", {1080, 2400});
    // PerformanceLimit is not booted: at 2600 MHz it would already set the base length 1280, and
    // the first call below would then change nothing.
    ScreenResolution::Boot();
    std::vector<glm::ivec2> told;
    ScreenResolution::RegisterResolutionChangedCallback([&](int w, int h) { told.emplace_back(w, h); });
    // The second callback records negated sizes, so the list shows that both were told and in
    // which order.
    ScreenResolution::RegisterResolutionChangedCallback([&](int w, int h) { told.emplace_back(-w, -h); });
    ScreenResolution::SetResolutionWithBaseLength(1280, 1.0f);
    // The differing scale of 0.5 is dropped too, since the base length alone decides whether
    // anything happens.
    ScreenResolution::SetResolutionWithBaseLength(1280, 0.5f);  // same base: nothing
    EXPECT_EQ(ScreenResolution::Height(), 1280);
    // Scales the 576x1280 surface to 288x640, without going back to the original screen size.
    ScreenResolution::SetResolution(0.5f);
    EXPECT_EQ(glm::ivec2(ScreenResolution::Width(), ScreenResolution::Height()), glm::ivec2(288, 640));
    // Two changes took effect with two callbacks each, hence four entries; the ignored call adds
    // none.
    EXPECT_EQ(told, (std::vector<glm::ivec2>{{576, 1280}, {-576, -1280}, {288, 640}, {-288, -640}}));
    EXPECT_EQ(ScreenResolution::OriginalWidth(), 1080);
    EXPECT_EQ(ScreenResolution::OriginalHeight(), 2400);
}

TEST_F(Quality, SafeAreaOffsetsInRecordedScreenPixels) {
    auto device = std::make_unique<engine::FixedDeviceInfo>();
    device->screenSize = {1080, 2400};
    device->currentResolution = {540, 1200};
    // The recorded screen is twice the current resolution, so bottom is 40.5 * 2 = 81 and top is
    // (40.5 + 1100) * 2 = 2281. Top is thus the area's upper edge counted from the same side as
    // bottom, not a margin. Cutting 40.5 to 40 before scaling would give 80 and 2280.
    device->safeArea = {0.0f, 40.5f, 540.0f, 1100.0f};
    engine::DeviceInfo::SetCurrent(std::move(device));
    ScreenResolution::Boot();
    // Starting at -1 makes an output that was not written fail the checks.
    int top = -1, bottom = -1;
    ScreenResolution::CalcOffsetYForSafeArea(top, bottom);
    EXPECT_EQ(top, 2281);
    EXPECT_EQ(bottom, 81);

    auto blind = std::make_unique<engine::FixedDeviceInfo>();
    blind->currentResolution = {0, 0};  // no display: no offsets rather than a division by zero
    engine::DeviceInfo::SetCurrent(std::move(blind));
    // No new boot, so the recorded screen size stays. The variables still hold 2281 and 81, so the
    // zeros must really be written.
    ScreenResolution::CalcOffsetYForSafeArea(top, bottom);
    EXPECT_EQ(top, 0);
    EXPECT_EQ(bottom, 0);
}
