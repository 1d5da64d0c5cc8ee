// Frame time for the running world: scaled, unscaled and real time, the time scale and the
// fixed step. Real time comes from a clock that tests can replace; in a headless run it
// follows the fixed 1/30 s frames, so scripted runs behave as if played in real time.
#pragma once

#include <cstdint>
#include <functional>

namespace engine {

class Time {
public:
    static constexpr float FIXED_DELTA_TIME = 0.02f;       // seconds of scaled time per fixed step
    static constexpr float MAX_DELTA_TIME = 1.0f / 3.0f;   // a longer frame counts as this much
    static constexpr float HEADLESS_FRAME = 1.0f / 30.0f;  // every headless frame lasts exactly this
    // Seconds of slack when a sum of frame times is compared with a round duration: six float
    // frames of 1/30 s fall a hair short of 0.2 s, and a wait or a countdown of 0.2 s must
    // still end on the sixth frame, at every frame rate.
    static constexpr float TIME_SLACK = 1e-5f;

    static float DeltaTime() { return deltaTime; }
    static float UnscaledDeltaTime() { return unscaledDeltaTime; }
    static double TimeSinceStart() { return time; }           // scaled
    static double UnscaledTime() { return unscaledTime; }
    static double RealtimeSinceStartup();
    static float FixedDeltaTime() { return FIXED_DELTA_TIME; }
    static float TimeScale() { return timeScale; }
    static void SetTimeScale(float value);
    static int64_t FrameCount() { return frameCount; }

    // Replaces the real-time clock (seconds). An empty function restores the default.
    static void SetRealClock(std::function<double()> clock);
    // Headless: real time advances with the frames instead of the wall clock.
    static void SetHeadless(bool headless);

private:
    friend class World;
    static void Reset();
    static void BeginFrame(float rawDelta);

    static inline float deltaTime = 0.0f;
    static inline float unscaledDeltaTime = 0.0f;
    static inline double time = 0.0;
    static inline double unscaledTime = 0.0;
    static inline float timeScale = 1.0f;
    static inline int64_t frameCount = 0;
};

}  // namespace engine
