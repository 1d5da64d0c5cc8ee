// Frame pacing for windowed and headless loops.
#include "engine/platform/FramePacer.h"

#include <chrono>
#include <thread>

namespace engine {

namespace {
double SteadySeconds() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}
void SleepSeconds(double seconds) { std::this_thread::sleep_for(std::chrono::duration<double>(seconds)); }
}  // namespace

FramePacer::FramePacer(bool headless, double frameRate) : FramePacer(headless, frameRate, SteadySeconds, SleepSeconds) {}

FramePacer::FramePacer(bool headless, double frameRate, Clock clock, Sleeper sleeper)
    : headless(headless), frameRate(DEFAULT_FRAME_RATE), clock(std::move(clock)), sleeper(std::move(sleeper)) {
    SetFrameRate(frameRate);
}

void FramePacer::SetFrameRate(double rate) {
    if (rate > 0.0) frameRate = rate;
}

double FramePacer::EndFrame() {
    const double interval = FrameInterval();
    if (headless) return interval;
    double now = clock();
    if (frameStart < 0.0) {
        frameStart = now;
        return interval;
    }
    const double deadline = frameStart + interval;
    if (now < deadline) {
        sleeper(deadline - now);
        now = clock();
    }
    const double elapsed = now - frameStart;
    // A small overshoot of the sleep keeps the slot grid so the average rate holds; a frame
    // that ran a whole slot late starts a new grid from now instead of catching up.
    frameStart = now - deadline < interval ? deadline : now;
    return elapsed;
}

}  // namespace engine
