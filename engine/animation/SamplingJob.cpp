// Curve evaluation: linear or smooth (cubic Hermite with tangents from the neighbouring keys,
// flat at the ends) between keys, the end keys held outside them.
#include "engine/animation/SamplingJob.h"

#include <algorithm>

#include "engine/animation/AnimationClip.h"
#include "engine/core/MathUtil.h"

namespace engine {

namespace {

// Samples the mapped curves of a clip at one time and writes the values into the caller's pose
// slots. Run does nothing if Validate finds a mismatch; otherwise SampleCurve finds the two keys
// around the time and blends them, using Tangent for the slopes when the curve is not linear. A
// curve's keys are a run inside the clip's shared arrays, and it needs at least one key and times
// in rising order.
glm::vec3 Tangent(const float* times, const glm::vec3* values, uint32_t count, uint32_t i) {
    if (i == 0 || i + 1 >= count) return glm::vec3(0.0f);
    const float span = times[i + 1] - times[i - 1];
    return span > 0.0f ? (values[i + 1] - values[i - 1]) / span : glm::vec3(0.0f);
}

glm::vec3 SampleCurve(const AnimationClip& clip, const ClipCurve& curve, float time) {
    const float* times = clip.KeyTimes().data() + curve.firstKey;
    const glm::vec3* values = clip.KeyValues().data() + curve.firstKey;
    const uint32_t count = curve.keyCount;
    if (count == 1 || time <= times[0]) return values[0];
    if (time >= times[count - 1]) return values[count - 1];
    // The end checks above leave time strictly between the first and last key, so next is at least
    // 1 and prev exists.
    const uint32_t next = static_cast<uint32_t>(std::upper_bound(times, times + count, time) - times);
    const uint32_t prev = next - 1;
    const float span = times[next] - times[prev];
    if (span <= 0.0f) return values[next];
    const float s = (time - times[prev]) / span;
    if (curve.interpolation == CurveInterpolation::Linear) return values[prev] + (values[next] - values[prev]) * s;
    const float s2 = s * s;
    const float s3 = s2 * s;
    // Tangents are slopes over time, so span scales them to this segment. Values 0, 2, 6 at times
    // 0, 1, 3 give the middle key a slope of 6 / 3 = 2; at time 0.5 the result is 1 - 0.125 * 2 =
    // 0.75, where linear gives 1.
    return values[prev] * (2.0f * s3 - 3.0f * s2 + 1.0f) + Tangent(times, values, count, prev) * (span * (s3 - 2.0f * s2 + s)) +
           values[next] * (-2.0f * s3 + 3.0f * s2) + Tangent(times, values, count, next) * (span * (s3 - s2));
}

}  // namespace

const char* SamplingJob::Validate() const {
    if (!clip) return "no clip";
    if (curveSlots.size() != clip->Curves().size()) return "curveSlots must hold one slot per curve";
    if (!channels.empty() && channels.size() != poses.size()) return "channels must be empty or match poses";
    for (int32_t slot : curveSlots)
        if (slot >= static_cast<int32_t>(poses.size())) return "a curve slot lies outside poses";
    return nullptr;
}

void SamplingJob::Run() const {
    if (Validate()) return;
    const auto& curves = clip->Curves();
    for (size_t i = 0; i < curves.size(); ++i) {
        const int32_t slot = curveSlots[i];
        if (slot < 0) continue;
        const ClipCurve& curve = curves[i];
        const glm::vec3 value = SampleCurve(*clip, curve, time);
        LocalPose& pose = poses[static_cast<size_t>(slot)];
        switch (curve.channel) {
            case POSE_POSITION: pose.position = value; break;
            case POSE_ROTATION: pose.rotation = Math::EulerToQuat(value); break;
            case POSE_SCALE: pose.scale = value; break;
        }
        // Or-ed because curves can share a slot: position and scale together add 1 | 4 = 5. Bits
        // set before the run stay.
        if (!channels.empty()) channels[static_cast<size_t>(slot)] |= curve.channel;
    }
}

}  // namespace engine
