// SamplingJob: the pose of one clip at one clip time, written into pose slots. Holds no state
// and allocates nothing; the caller owns every array.
#pragma once

#include <cstdint>
#include <span>

#include "engine/animation/LocalPose.h"

namespace engine {

class AnimationClip;

struct SamplingJob {
    const AnimationClip* clip = nullptr;
    float time = 0.0f;                    // clip time, 0..length (AnimationClip::ClipTime)
    std::span<const int32_t> curveSlots;  // one per clip curve: the pose slot it drives, or -1
    std::span<LocalPose> poses;           // animated channels are overwritten, others kept
    std::span<uint8_t> channels;          // one per slot (or empty): bits of the channels written

    // Null when the job can run, else what is wrong.
    const char* Validate() const;
    void Run() const;
};

}  // namespace engine
