// Sampling the frame rate and the resident memory.
#include "game/ui/debug/PerformanceMonitor.h"

#include <cstdio>

#include "engine/assets/Fields.h"
#include "engine/core/Time.h"
#include "engine/platform/ProcessMemory.h"

namespace game {

// Counts frames against real time and writes a reading to the text each time a sample is full.
// OnEnable opens a sample, Update closes it and opens the next, and both go through Publish, which
// formats the stored figures.
std::string PerformanceMonitor::Describe(float fps, float frameMs, uint64_t resident) {
    char line[96];
    std::snprintf(line, sizeof line, "%.1f FPS  %.1f ms\nRAM %.1f MB", static_cast<double>(fps),
                  static_cast<double>(frameMs), static_cast<double>(resident) / (1024.0 * 1024.0));
    return line;
}

// A new sample starts with every activation: time spent hidden is not counted as frames.
void PerformanceMonitor::OnEnable() {
    sampleStart = engine::Time::RealtimeSinceStartup();
    sampleFrames = 0;
    residentBytes = engine::ProcessMemory::ResidentBytes();
    // Until the first sample is full the text shows 0.0 for both frame figures; after a later
    // activation it shows the last ones measured.
    Publish();
}

void PerformanceMonitor::Update() {
    // Counted before the time check, so the division by sampleFrames below never meets zero.
    ++sampleFrames;
    const double now = engine::Time::RealtimeSinceStartup();
    const double elapsed = now - sampleStart;
    if (elapsed < SAMPLE_SECONDS) return;
    // 15 frames in 0.5 s give 30.0 FPS and 33.3 ms.
    framesPerSecond = static_cast<float>(sampleFrames / elapsed);
    frameMilliseconds = static_cast<float>(elapsed * 1000.0 / sampleFrames);
    residentBytes = engine::ProcessMemory::ResidentBytes();
    sampleStart = now;
    sampleFrames = 0;
    Publish();
}

void PerformanceMonitor::Publish() {
    if (UIText* t = text.Get()) t->text = Describe(framesPerSecond, frameMilliseconds, residentBytes);
}

void PerformanceMonitor::Serialize(engine::Fields& fields) { fields.Field("text", text); }

}  // namespace game
