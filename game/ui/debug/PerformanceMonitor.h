// PerformanceMonitor: the frame-rate and memory overlay: frames per second and the mean
// frame time over the last half second of real time, and the process's resident memory.
#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "game/ui/framework/UIText.h"

namespace game {

class PerformanceMonitor : public engine::Component {
public:
    static constexpr double SAMPLE_SECONDS = 0.5;  // real time per reading

    engine::Handle<UIText> text;

    float FramesPerSecond() const { return framesPerSecond; }
    float FrameMilliseconds() const { return frameMilliseconds; }
    uint64_t ResidentBytes() const { return residentBytes; }

    // "30.0 FPS  33.3 ms\nRAM 84.2 MB"
    static std::string Describe(float framesPerSecond, float frameMilliseconds, uint64_t residentBytes);

    void OnEnable() override;
    void Update() override;
    void Serialize(engine::Fields& fields) override;

private:
    void Publish();

    double sampleStart = 0.0;
    int sampleFrames = 0;
    float framesPerSecond = 0.0f;
    float frameMilliseconds = 0.0f;
    uint64_t residentBytes = 0;
};

}  // namespace game
