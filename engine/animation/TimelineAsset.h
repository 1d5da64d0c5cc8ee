// TimelineAsset: a timeline for objects of a stage scene, read from JSON authored beside the
// scene ("Scenes/Stage04/Arrive.timeline" is assets/Scenes/Stage04/Arrive.timeline.json).
// Tracks name the object they act on by a binding name that the PlayableDirector playing the
// timeline maps to an object of its scene. Immutable once read; shared by key while held.
// The JSON format is described in docs/animation.md.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/animation/TimelineMarker.h"
#include "engine/assets/Fields.h"
#include "engine/core/Json.h"
#include "engine/tween/Ease.h"

namespace engine {

// What a finished timeline does: Hold keeps playing its last moment (the bound objects keep
// the last pose); None stops the director.
enum class TimelineWrapMode { Hold, None };

struct TimelineKey {
    float time = 0.0f;
    glm::vec3 value{0.0f};
    Ease ease = Ease::Linear;  // of the move from the key before to this one
};

struct TimelineSpan {
    float start = 0.0f;
    float end = 0.0f;
};

struct TimelineTrack {
    enum class Kind { Transform, Activation, Marker };

    Kind kind = Kind::Transform;
    std::string binding;
    std::vector<TimelineKey> position;  // transform: local position keys
    std::vector<TimelineKey> rotation;  // transform: local Euler angle keys, degrees
    std::vector<TimelineSpan> spans;    // activation: the object is active during [start, end)
    std::vector<std::unique_ptr<TimelineMarker>> markers;  // marker: in time order

    // The keys' value at a time: the first before them, the last after them.
    static glm::vec3 Sample(const std::vector<TimelineKey>& keys, float time);
    // Whether an activation track wants its object active. A span reaching the timeline's end
    // also covers the end itself, so a held timeline keeps the object active.
    bool ActiveAt(float time, float duration) const;
};

class TimelineAsset {
public:
    // The shared timeline of this key, or null (logged) when the file is missing or not a
    // timeline. Bad tracks, keys and markers are logged and left out.
    static std::shared_ptr<const TimelineAsset> Load(std::string_view key);
    // Reads a timeline from JSON, not cached. Errors are logged naming `source`.
    static std::shared_ptr<const TimelineAsset> FromJson(const Json& json, std::string_view source);

    const std::string& Key() const { return key; }  // "" for timelines not loaded by key
    float Duration() const { return duration; }
    TimelineWrapMode WrapMode() const { return wrapMode; }
    const std::vector<TimelineTrack>& Tracks() const { return tracks; }

private:
    friend class TimelineReader;
    std::string key;
    float duration = 0.0f;
    TimelineWrapMode wrapMode = TimelineWrapMode::Hold;
    std::vector<TimelineTrack> tracks;
};

// Timeline fields of components are written as the timeline's key; null for none.
template <>
struct FieldCodec<std::shared_ptr<const TimelineAsset>> {
    static bool Read(const Json& j, std::shared_ptr<const TimelineAsset>& v, Fields&, std::string& why);
    static Json Write(const std::shared_ptr<const TimelineAsset>& v, Fields&);
};

}  // namespace engine
