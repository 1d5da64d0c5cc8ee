// Clip loading by key (shared while held), sampling positions and run-time events.
#include "engine/animation/AnimationClip.h"

#include <algorithm>
#include <atomic>
#include <cmath>

#include "engine/animation/AssetCache.h"
#include "engine/animation/ClipReader.h"
#include "engine/assets/Resources.h"
#include "engine/core/Log.h"

namespace engine {

namespace {
// Provides clips, either shared through one cache by key or read privately from JSON, and answers
// where in a clip a given time falls. Both ways of loading go through ClipReader. Events live in
// two lists: events only grows at its end, which keeps indices stable, while order holds those
// indices sorted by time, and AddEvent must update both.
AssetCache<AnimationClip>& Clips() {
    static AssetCache<AnimationClip> cache;
    return cache;
}
}  // namespace

AnimationClip::AnimationClip() {
    static std::atomic<uint64_t> next{1};
    serial = next++;
}

std::shared_ptr<AnimationClip> AnimationClip::Load(std::string_view key) {
    return Clips().Load(key, "AnimationClip", "clip", [key](const Json& json, LoadContext& context) {
        return ClipReader::Read(json, key, context);
    });
}

std::shared_ptr<AnimationClip> AnimationClip::FromJson(const Json& json, std::string_view source) {
    if (!json.is_object()) {
        Log::Error("AnimationClip: {0} is not a clip object", std::string(source));
        return nullptr;
    }
    LoadContext context;
    context.file = std::string(source);
    auto clip = ClipReader::Read(json, source, context);
    // The reader was given the source text in place of a key; an empty key marks the clip as not
    // loaded by one.
    clip->key.clear();
    return clip;
}

// For a length of 2, a looping clip maps 5 to 1 and -0.5 to 1.5. A clip that does not loop maps 3
// to 2, -0.5 to 1.5 and -3 to 0.
float AnimationClip::ClipTime(double localTime) const {
    if (length <= 0.0f || !std::isfinite(localTime)) return 0.0f;
    const double l = length;
    if (loop) {
        double t = std::fmod(localTime, l);
        if (t < 0.0) t += l;
        // Adding the length to a tiny negative remainder can round to the length itself, which is
        // the loop's start.
        return t >= l ? 0.0f : static_cast<float>(t);
    }
    if (localTime >= 0.0) return static_cast<float>(std::min(localTime, l));
    return static_cast<float>(std::max(l + localTime, 0.0));
}

bool AnimationClip::AddEvent(AnimationEvent event) {
    if (!std::isfinite(event.time)) {
        Log::Error("AnimationClip '{0}': event '{1}' has a time that is not a number", name, event.functionName);
        return false;
    }
    event.time = std::clamp(event.time, 0.0f, length);
    const float time = event.time;
    const auto index = static_cast<uint32_t>(events.size());
    events.push_back(std::move(event));
    // upper_bound lands behind equal times: adding 1.0 to 0.5, 1.0, 2.0 inserts at position 2.
    auto at = std::upper_bound(order.begin(), order.end(), time,
                               [this](float t, uint32_t i) { return t < events[i].time; });
    order.insert(at, index);
    return true;
}

bool FieldCodec<std::shared_ptr<AnimationClip>>::Read(const Json& j, std::shared_ptr<AnimationClip>& v, Fields&,
                                                     std::string& why) {
    return ReadAssetKey(j, v, why, "animation clip", AnimationClip::Load);
}

Json FieldCodec<std::shared_ptr<AnimationClip>>::Write(const std::shared_ptr<AnimationClip>& v, Fields&) { return WriteAssetKey(v); }

}  // namespace engine
