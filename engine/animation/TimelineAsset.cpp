// Timeline loading by key and track sampling.
#include "engine/animation/TimelineAsset.h"

#include <algorithm>

#include "engine/animation/AssetCache.h"
#include "engine/animation/TimelineReader.h"
#include "engine/assets/Resources.h"
#include "engine/core/Log.h"

namespace engine {

namespace {
// Loads timelines through one process-wide cache and samples their tracks. Load goes through the
// cache and stamps the key on what it reads, while FromJson reads straight from JSON and leaves
// the key empty; both rely on TimelineReader. Sample and ActiveAt keep no state, so times can be
// asked for in any order.
AssetCache<TimelineAsset>& Timelines() {
    static AssetCache<TimelineAsset> cache;
    return cache;
}
}  // namespace

glm::vec3 TimelineTrack::Sample(const std::vector<TimelineKey>& keys, float time) {
    if (keys.empty()) return glm::vec3(0.0f);
    if (time <= keys.front().time) return keys.front().value;
    if (time >= keys.back().time) return keys.back().value;
    auto next = std::upper_bound(keys.begin(), keys.end(), time, [](float t, const TimelineKey& k) { return t < k.time; });
    auto prev = next - 1;
    const float span = next->time - prev->time;
    if (span <= 0.0f) return next->value;
    // The ease is the later key's. From 0 at 1 s to 10 at 3 s, time 2.5 gives a fraction of 0.75,
    // so a linear ease yields 7.5.
    const float eased = EvaluateEase(next->ease, (time - prev->time) / span);
    return prev->value + (next->value - prev->value) * eased;
}

bool TimelineTrack::ActiveAt(float time, float duration) const {
    // Spans may overlap and need no order. With a duration of 5, a span [2, 5] counts at 5 as
    // well, while [2, 4] is off from 4 on.
    for (const TimelineSpan& s : spans)
        if (time >= s.start && (time < s.end || (s.end >= duration && time >= duration))) return true;
    return false;
}

std::shared_ptr<const TimelineAsset> TimelineAsset::Load(std::string_view key) {
    return Timelines().Load(key, "TimelineAsset", "timeline", [key](const Json& json, LoadContext& context) {
        auto timeline = TimelineReader::Read(json, context);
        timeline->key = std::string(key);
        return timeline;
    });
}

std::shared_ptr<const TimelineAsset> TimelineAsset::FromJson(const Json& json, std::string_view source) {
    if (!json.is_object()) {
        Log::Error("TimelineAsset: {0} is not a timeline object", std::string(source));
        return nullptr;
    }
    LoadContext context;
    context.file = std::string(source);
    return TimelineReader::Read(json, context);
}

bool FieldCodec<std::shared_ptr<const TimelineAsset>>::Read(const Json& j, std::shared_ptr<const TimelineAsset>& v, Fields&,
                                                           std::string& why) {
    // Passing Load sends component fields through the same cache as direct loads.
    return ReadAssetKey(j, v, why, "timeline", TimelineAsset::Load);
}

Json FieldCodec<std::shared_ptr<const TimelineAsset>>::Write(const std::shared_ptr<const TimelineAsset>& v, Fields&) {
    return WriteAssetKey(v);
}

}  // namespace engine
