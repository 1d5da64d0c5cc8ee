// Weighted pose blending.
#include "engine/animation/BlendingJob.h"

#include <cmath>

namespace engine {

// Blends each slot on its own as a weighted sum of the layers and, when their weights fall short
// of 1, the rest pose. Run checks the job with Validate first and leaves output untouched if it
// fails.
const char* BlendingJob::Validate() const {
    if (rest.size() != output.size()) return "rest and output must have one pose per slot";
    for (const BlendLayer& layer : layers) {
        if (layer.poses.size() != output.size()) return "every layer must have one pose per slot";
        if (!std::isfinite(layer.weight) || layer.weight < 0.0f) return "weights must be numbers, 0 or more";
    }
    return nullptr;
}

void BlendingJob::Run() const {
    if (Validate()) return;
    float total = 0.0f;
    for (const BlendLayer& layer : layers) total += layer.weight;
    // Weights 0.3 and 0.2 keep scale 1 and give rest 0.5; weights 1.5 and 0.5 become 0.75 and 0.25
    // with no rest. No layers at all gives the rest pose.
    const float scale = total > 1.0f ? 1.0f / total : 1.0f;
    const float restWeight = total < 1.0f ? 1.0f - total : 0.0f;
    for (size_t slot = 0; slot < output.size(); ++slot) {
        const LocalPose& base = rest[slot];
        glm::vec3 position = base.position * restWeight;
        glm::vec3 size = base.scale * restWeight;
        glm::quat reference = base.rotation;
        glm::quat rotation = base.rotation * restWeight;
        // Without a share, the rest rotation must not pick the side: two close rotations could
        // fall on opposite sides of it and cancel out. The first layer with weight is the
        // reference then.
        bool haveReference = restWeight > 0.0f;
        for (const BlendLayer& layer : layers) {
            const float w = layer.weight * scale;
            if (w <= 0.0f) continue;
            const LocalPose& pose = layer.poses[slot];
            position += pose.position * w;
            size += pose.scale * w;
            if (!haveReference) {
                reference = pose.rotation;
                haveReference = true;
            }
            // q and -q are the same rotation: add the one on the reference's side.
            rotation += (glm::dot(reference, pose.rotation) < 0.0f ? -pose.rotation : pose.rotation) * w;
        }
        LocalPose& out = output[slot];
        out.position = position;
        out.scale = size;
        const float length = glm::length(rotation);
        // A sum of differing unit quaternions is shorter than 1, so it is normalized; one near
        // zero cannot be divided and falls back to rest.
        out.rotation = length > 1e-6f ? rotation / length : base.rotation;
    }
}

}  // namespace engine
