// Reading timeline files: duration and wrap mode, then each track by its type. Keys are
// [time, [x, y, z]] or [time, [x, y, z], "Ease"]; spans are [start, end]; markers are objects
// with "time", "type" (a registered marker kind) and that kind's fields.
#include "engine/animation/TimelineReader.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/animation/MarkerRegistry.h"
#include "engine/animation/TimelineAsset.h"
#include "engine/assets/Fields.h"

namespace engine {

namespace {

// Builds a TimelineAsset from parsed JSON and keeps going past mistakes: they are added to the
// context, and the part they spoil is dropped or given a default. Read takes the duration first,
// because ReadTrack passes it on to ReadMarkers to bound the marker times. The codecs turn one
// array into one key or span, and ReadTrack judges a whole list by whether the context's error
// count grew. The table pairs the spellings a key may use with their eases.
constexpr std::pair<const char*, Ease> EASE_NAMES[] = {
    {"Linear", Ease::Linear},         {"InSine", Ease::InSine},         {"OutSine", Ease::OutSine},
    {"InOutSine", Ease::InOutSine},   {"InQuad", Ease::InQuad},         {"OutQuad", Ease::OutQuad},
    {"InOutQuad", Ease::InOutQuad},   {"InCubic", Ease::InCubic},       {"OutCubic", Ease::OutCubic},
    {"InOutCubic", Ease::InOutCubic}, {"InQuart", Ease::InQuart},       {"OutQuart", Ease::OutQuart},
    {"InOutQuart", Ease::InOutQuart}, {"InQuint", Ease::InQuint},       {"OutQuint", Ease::OutQuint},
    {"InOutQuint", Ease::InOutQuint}, {"InExpo", Ease::InExpo},         {"OutExpo", Ease::OutExpo},
    {"InOutExpo", Ease::InOutExpo},   {"InCirc", Ease::InCirc},         {"OutCirc", Ease::OutCirc},
    {"InOutCirc", Ease::InOutCirc},   {"InBack", Ease::InBack},         {"OutBack", Ease::OutBack},
    {"InOutBack", Ease::InOutBack},   {"InElastic", Ease::InElastic},   {"OutElastic", Ease::OutElastic},
    {"InOutElastic", Ease::InOutElastic}, {"InBounce", Ease::InBounce}, {"OutBounce", Ease::OutBounce},
    {"InOutBounce", Ease::InOutBounce},
};

// Linear search by exact, case-sensitive name; out is left as it was when nothing matches.
bool ParseEase(const std::string& name, Ease& out) {
    for (const auto& [text, ease] : EASE_NAMES)
        if (name == text) return out = ease, true;
    return false;
}

// Why keys cannot be used, or "" when they can.
std::string CheckKeys(const std::vector<TimelineKey>& keys) {
    for (size_t i = 0; i < keys.size(); ++i) {
        const glm::vec3& v = keys[i].value;
        // NaN fails every ordering comparison, so it would slip past the order test below and
        // upset the binary search in Sample.
        if (!std::isfinite(keys[i].time) || !std::isfinite(v.x) || !std::isfinite(v.y) || !std::isfinite(v.z))
            return "key " + std::to_string(i) + " is not a number";
        // Two keys at one time are allowed and make the value jump there: Sample's search steps
        // past both.
        if (i > 0 && keys[i].time < keys[i - 1].time) return "key " + std::to_string(i) + " comes before the key ahead of it";
    }
    return "";
}

}  // namespace

template <>
struct FieldCodec<TimelineKey> {
    static bool Read(const Json& j, TimelineKey& v, Fields& f, std::string& why) {
        const bool shaped = j.is_array() && (j.size() == 2 || (j.size() == 3 && j[2].is_string())) && j[0].is_number();
        if (!shaped) return why = "expected a key [time, [x, y, z]] or [time, [x, y, z], \"Ease\"]", false;
        v.time = j[0].get<float>();
        // Without a third element v.ease stays as it was, which is Linear in a new key.
        if (j.size() == 3 && !ParseEase(j[2].get<std::string>(), v.ease)) return why = "unknown ease \"" + j[2].get<std::string>() + "\"", false;
        return FieldCodec<glm::vec3>::Read(j[1], v.value, f, why);
    }
    static Json Write(const TimelineKey& v, Fields& f) { return Json::array({v.time, FieldCodec<glm::vec3>::Write(v.value, f)}); }
};

template <>
struct FieldCodec<TimelineSpan> {
    static bool Read(const Json& j, TimelineSpan& v, Fields&, std::string& why) {
        if (!j.is_array() || j.size() != 2 || !j[0].is_number() || !j[1].is_number()) return why = "expected a span [start, end]", false;
        v = {j[0].get<float>(), j[1].get<float>()};
        // A span with equal ends passes; ActiveAt finds it empty unless it lies at the timeline's
        // end.
        if (!std::isfinite(v.start) || !std::isfinite(v.end) || v.end < v.start) return why = "a span ends before it starts", false;
        return true;
    }
    static Json Write(const TimelineSpan& v, Fields&) { return Json::array({v.start, v.end}); }
};

// Never returns null: a missing or malformed part leaves its default, and the errors are in
// context.
std::shared_ptr<TimelineAsset> TimelineReader::Read(const Json& json, LoadContext& context) {
    auto timeline = std::make_shared<TimelineAsset>();
    std::string wrapMode = "Hold";
    Fields fields = Fields::Reader(json, context, "timeline", "");
    fields.Field("duration", timeline->duration);
    fields.Field("wrapMode", wrapMode);
    // The tracks are read by hand below, so their key is named here to keep it from being
    // reported.
    fields.ReportUnknownKeys({"tracks"});
    if (!std::isfinite(timeline->duration) || timeline->duration < 0.0f) {
        context.AddError("duration", "must be a number of seconds, 0 or more");
        // With a duration of 0, only markers at time 0 still pass the check in ReadMarkers.
        timeline->duration = 0.0f;
    }
    if (wrapMode == "None") timeline->wrapMode = TimelineWrapMode::None;
    else if (wrapMode != "Hold") context.AddError("wrapMode", "must be \"Hold\" or \"None\"; Hold is used");
    auto tracks = json.find("tracks");
    if (tracks == json.end()) return timeline;
    if (!tracks->is_array()) {
        context.AddError("tracks", "expected an array");
        return timeline;
    }
    for (size_t i = 0; i < tracks->size(); ++i) {
        TimelineTrack track;
        if (ReadTrack((*tracks)[i], "tracks[" + std::to_string(i) + "]", timeline->duration, context, track))
            timeline->tracks.push_back(std::move(track));
    }
    return timeline;
}

// False tells Read to drop the track; errors in its keys, spans or single markers are recorded but
// do not drop it.
bool TimelineReader::ReadTrack(const Json& json, const std::string& where, float duration, LoadContext& context, TimelineTrack& track) {
    if (!json.is_object()) return context.AddError(where, "expected a track object; the track is left out"), false;
    std::string type;
    Fields f = Fields::Reader(json, context, where, "");
    f.Field("type", type);
    f.Field("binding", track.binding);
    if (type == "Transform") {
        track.kind = TimelineTrack::Kind::Transform;
        for (auto [name, keys] : {std::pair{"position", &track.position}, std::pair{"rotation", &track.rotation}}) {
            // Counted anew for each list, so bad position keys do not cost the track its rotation
            // keys.
            const size_t errors = context.errors.size();
            f.Field(name, *keys);
            // Content is checked only when reading added no error. If the count was 3 and a
            // malformed key makes it 4, CheckKeys is skipped and the list is cleared below; an
            // order problem found here raises the count and ends in the same clearing.
            std::string problem = context.errors.size() > errors ? "" : CheckKeys(*keys);
            if (!problem.empty()) context.AddError(where, problem + "; those keys are left out");
            if (context.errors.size() > errors) keys->clear();
        }
    } else if (type == "Activation") {
        track.kind = TimelineTrack::Kind::Activation;
        const size_t errors = context.errors.size();
        f.Field("spans", track.spans);
        // All spans go if one is bad; the track stays, and without spans ActiveAt is false at
        // every time.
        if (context.errors.size() > errors) track.spans.clear();
    } else if (type == "Marker") {
        track.kind = TimelineTrack::Kind::Marker;
        // Markers are not read as a plain field because each entry's type decides which class to
        // create.
        if (json.contains("markers")) ReadMarkers(json["markers"], where, duration, context, track);
    } else {
        context.AddError(where, "type must be \"Transform\", \"Activation\" or \"Marker\"; the track is left out");
        return false;
    }
    f.ReportUnknownKeys({"markers"});
    // Tested last, so that problems inside an unbound track have been reported as well.
    if (track.binding.empty()) return context.AddError(where, "has no binding; the track is left out"), false;
    return true;
}

void TimelineReader::ReadMarkers(const Json& list, const std::string& where, float duration, LoadContext& context,
                                 TimelineTrack& track) {
    if (!list.is_array()) return context.AddError(where + ".markers", "expected an array");
    for (size_t i = 0; i < list.size(); ++i) {
        const Json& entry = list[i];
        const std::string at = where + ".markers[" + std::to_string(i) + "]";
        const bool shaped = entry.is_object() && entry.contains("type") && entry["type"].is_string() && entry.contains("time") &&
                            entry["time"].is_number();
        if (!shaped) {
            context.AddError(at, "a marker needs a \"type\" and a \"time\"; it is left out");
            continue;
        }
        const std::string type = entry["type"].get<std::string>();
        std::unique_ptr<TimelineMarker> marker = MarkerRegistry::Instance().Create(type);
        if (!marker) {
            context.AddError(at, "unknown marker type \"" + type + "\"; it is left out");
            continue;
        }
        marker->time = entry["time"].get<float>();
        // Both ends count: with a duration of 5, markers at 0 and 5 are kept and one at 5.1 is
        // left out.
        if (!std::isfinite(marker->time) || marker->time < 0.0f || marker->time > duration) {
            context.AddError(at, "time lies outside the timeline; the marker is left out");
            continue;
        }
        Fields f = Fields::Reader(entry, context, at, type);
        marker->Serialize(f);
        // Comes after Serialize, so that the kind's own fields have been asked for by then; type
        // and time were read by hand above.
        f.ReportUnknownKeys({"type", "time"});
        track.markers.push_back(std::move(marker));
    }
    // Stable, so markers with equal times keep their order from the file.
    std::stable_sort(track.markers.begin(), track.markers.end(),
                     [](const auto& a, const auto& b) { return a->Time() < b->Time(); });
}

}  // namespace engine
