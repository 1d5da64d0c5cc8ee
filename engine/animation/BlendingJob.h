// BlendingJob: weighted poses blended into one. Weights that add up to less than 1 leave the
// rest to the rest pose; weights above 1 in all are scaled down to 1. Rotations blend as
// weighted quaternions on one hemisphere. Holds no state and allocates nothing.
#pragma once

#include <span>

#include "engine/animation/LocalPose.h"

namespace engine {

struct BlendLayer {
    float weight = 0.0f;
    std::span<const LocalPose> poses;  // one per slot
};

struct BlendingJob {
    std::span<const BlendLayer> layers;
    std::span<const LocalPose> rest;  // one per slot
    std::span<LocalPose> output;      // one per slot

    // Null when the job can run, else what is wrong.
    const char* Validate() const;
    void Run() const;
};

}  // namespace engine
