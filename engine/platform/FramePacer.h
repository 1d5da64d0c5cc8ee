// Frame pacing: caps a windowed loop at a target rate and gives headless runs frames of
// exactly 1 / target seconds without sleeping, so they are deterministic.
#pragma once

#include <functional>

namespace engine {

class FramePacer {
public:
    static constexpr double DEFAULT_FRAME_RATE = 30.0;  // frames per second

    // Seconds on a monotonic clock, and a sleep of the given seconds. Tests replace both.
    using Clock = std::function<double()>;
    using Sleeper = std::function<void(double)>;

    explicit FramePacer(bool headless, double frameRate = DEFAULT_FRAME_RATE);
    FramePacer(bool headless, double frameRate, Clock clock, Sleeper sleeper);

    // Called once at the end of each frame (after the swap). Waits until the frame's slot
    // is over when running ahead (windowed only) and returns the frame's length in seconds.
    // A frame that ran late starts the next slot from now instead of catching up.
    double EndFrame();

    void SetFrameRate(double frameRate);
    double FrameRate() const { return frameRate; }
    double FrameInterval() const { return 1.0 / frameRate; }

private:
    bool headless;
    double frameRate;
    Clock clock;
    Sleeper sleeper;
    double frameStart = -1.0;  // clock time the current frame began; negative before the first
};

}  // namespace engine
