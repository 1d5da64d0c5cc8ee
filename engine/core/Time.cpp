// Time bookkeeping; only World advances it.
#include "engine/core/Time.h"

#include <algorithm>
#include <chrono>

namespace engine {

namespace {
// Keeps the frame clocks as static state shared by the whole process: BeginFrame adds each frame's
// clamped length to them, and Reset zeroes them and marks the wall-clock start that
// RealtimeSinceStartup subtracts.
std::function<double()>& RealClock() {
    static std::function<double()> clock;
    return clock;
}
bool g_headless = false;
double g_wallStart = 0.0;
double WallSeconds() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}
}  // namespace

double Time::RealtimeSinceStartup() {
    if (RealClock()) return RealClock()();
    if (g_headless) return unscaledTime;
    return WallSeconds() - g_wallStart;
}

void Time::SetTimeScale(float value) { timeScale = std::max(0.0f, value); }
void Time::SetRealClock(std::function<double()> clock) { RealClock() = std::move(clock); }
void Time::SetHeadless(bool headless) { g_headless = headless; }

// A replaced clock and the headless flag outlive a reset.
void Time::Reset() {
    deltaTime = 0.0f;
    unscaledDeltaTime = 0.0f;
    time = 0.0;
    unscaledTime = 0.0;
    timeScale = 1.0f;
    frameCount = 0;
    g_wallStart = WallSeconds();
}

void Time::BeginFrame(float rawDelta) {
    // A raw 0.5 s counts as 1/3 s; at time scale 0.5 the scaled clock then gains 1/6 s.
    float clamped = std::clamp(rawDelta, 0.0f, MAX_DELTA_TIME);
    unscaledDeltaTime = clamped;
    deltaTime = clamped * timeScale;
    unscaledTime += clamped;
    time += deltaTime;
    ++frameCount;
}

}  // namespace engine
