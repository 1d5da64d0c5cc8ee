// Frame pacing with a fake clock: fixed headless frames, capped windowed frames.
#include "engine/platform/FramePacer.h"

#include <gtest/gtest.h>

#include <vector>

namespace engine {
namespace {

struct FakeTime {
    double now = 100.0;
    std::vector<double> sleeps;
    FramePacer Pacer(bool headless) {
        return FramePacer(headless, 30.0, [this] { return now; }, [this](double s) { sleeps.push_back(s); now += s; });
    }
};

TEST(FramePacer, HeadlessFramesAreExactlyOneThirtiethAndNeverSleep) {
    FakeTime time;
    FramePacer pacer = time.Pacer(true);
    for (int i = 0; i < 5; ++i) {
        time.now += 0.001 * i;
        EXPECT_EQ(pacer.EndFrame(), 1.0 / 30.0);
    }
    EXPECT_TRUE(time.sleeps.empty());
}

TEST(FramePacer, WindowedFramesWaitOutTheirSlot) {
    FakeTime time;
    FramePacer pacer = time.Pacer(false);
    pacer.EndFrame();  // the first frame starts the clock
    time.now += 0.010;
    EXPECT_NEAR(pacer.EndFrame(), 1.0 / 30.0, 1e-9);
    ASSERT_EQ(time.sleeps.size(), 1u);
    EXPECT_NEAR(time.sleeps[0], 1.0 / 30.0 - 0.010, 1e-9);
}

TEST(FramePacer, LateFrameDoesNotSleepOrCatchUp) {
    FakeTime time;
    FramePacer pacer = time.Pacer(false);
    pacer.EndFrame();
    time.now += 0.100;  // three slots late
    EXPECT_NEAR(pacer.EndFrame(), 0.100, 1e-9);
    EXPECT_TRUE(time.sleeps.empty());
    time.now += 0.005;  // the next frame gets a whole slot from the late one's end
    EXPECT_NEAR(pacer.EndFrame(), 1.0 / 30.0, 1e-9);
    ASSERT_EQ(time.sleeps.size(), 1u);
    EXPECT_NEAR(time.sleeps[0], 1.0 / 30.0 - 0.005, 1e-9);
}

TEST(FramePacer, IgnoresANonPositiveRate) {
    FakeTime time;
    FramePacer pacer = time.Pacer(true);
    pacer.SetFrameRate(0.0);
    EXPECT_EQ(pacer.FrameRate(), 30.0);
    pacer.SetFrameRate(60.0);
    EXPECT_EQ(pacer.EndFrame(), 1.0 / 60.0);
}

}  // namespace
}  // namespace engine
