// Reading clip files: the file's records through Fields, then the checks that make the
// sampling code safe (known channels, keys in time order, finite numbers).
#include "engine/animation/ClipReader.h"

#include <cmath>

#include "engine/animation/AnimationClip.h"
#include "engine/assets/Fields.h"

namespace engine {

namespace {

// One key as written in a file: [time, [x, y, z]].
struct CurveKey {
    float time = 0.0f;
    glm::vec3 value{0.0f};
};

}  // namespace

template <>
struct FieldCodec<CurveKey> {
    // Checks the outer pair only; the vec3 codec judges the second element and fills why itself. A
    // failed check sets why through the comma operator and then returns false.
    static bool Read(const Json& j, CurveKey& v, Fields& f, std::string& why) {
        if (!j.is_array() || j.size() != 2 || !j[0].is_number()) return why = "expected a key [time, [x, y, z]]", false;
        v.time = j[0].get<float>();
        return FieldCodec<glm::vec3>::Read(j[1], v.value, f, why);
    }
    static Json Write(const CurveKey& v, Fields& f) { return Json::array({v.time, FieldCodec<glm::vec3>::Write(v.value, f)}); }
};

namespace {

// Property and interpolation stay plain text here, so that CheckCurve can report an unknown word
// against the curve's position in the file.
struct CurveRecord {
    std::string path;
    std::string property = "position";
    std::string interpolation = "linear";
    std::vector<CurveKey> keys;
    void Serialize(Fields& f) {
        f.Field("path", path);
        f.Field("property", property);
        f.Field("interpolation", interpolation);
        f.Field("keys", keys);
    }
};

struct EventRecord {
    float time = 0.0f;
    std::string function;
    std::string parameter;
    void Serialize(Fields& f) {
        f.Field("time", time);
        f.Field("function", function);
        f.Field("parameter", parameter);
    }
};

struct ClipRecord {
    std::string name;
    float length = 0.0f;
    bool loop = false;
    std::vector<CurveRecord> curves;
    std::vector<EventRecord> events;
    void Serialize(Fields& f) {
        f.Field("name", name);
        f.Field("length", length);
        f.Field("loop", loop);
        f.Field("curves", curves);
        f.Field("events", events);
    }
};

// Matches the exact lower-case words and leaves out unchanged when it returns false.
bool ParseChannel(const std::string& text, PoseChannel& out) {
    if (text == "position") out = POSE_POSITION;
    else if (text == "rotation") out = POSE_ROTATION;
    else if (text == "scale") out = POSE_SCALE;
    else return false;
    return true;
}

bool ParseInterpolation(const std::string& text, CurveInterpolation& out) {
    if (text == "linear") out = CurveInterpolation::Linear;
    else if (text == "smooth") out = CurveInterpolation::Smooth;
    else return false;
    return true;
}

bool Finite(const glm::vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// Why a curve cannot be used, or "" when it can.
std::string CheckCurve(const CurveRecord& curve, const std::vector<ClipCurve>& accepted) {
    PoseChannel channel{};
    CurveInterpolation interpolation{};
    if (!ParseChannel(curve.property, channel)) return "property must be \"position\", \"rotation\" or \"scale\"";
    if (!ParseInterpolation(curve.interpolation, interpolation)) return "interpolation must be \"linear\" or \"smooth\"";
    if (curve.keys.empty()) return "has no keys";
    // Equal times are allowed: 0, 0.5, 0.5 passes, while 0, 0.5, 0.4 is refused at key 2.
    for (size_t i = 0; i < curve.keys.size(); ++i) {
        if (!std::isfinite(curve.keys[i].time) || !Finite(curve.keys[i].value)) return "key " + std::to_string(i) + " is not a number";
        if (i > 0 && curve.keys[i].time < curve.keys[i - 1].time) return "key " + std::to_string(i) + " comes before the key ahead of it";
    }
    // Compares with the accepted curves only, so a curve that was left out does not block a later
    // one for the same path and channel.
    for (const ClipCurve& other : accepted)
        if (other.path == curve.path && other.channel == channel) return "repeats the " + curve.property + " curve of '" + curve.path + "'";
    return "";
}

}  // namespace

// Reads the JSON into plain records first, then copies what passes the checks into the clip. A bad
// curve, event or length is reported to context and dropped or replaced while the rest is kept, so
// the result is never null and callers must look at context for problems.
std::shared_ptr<AnimationClip> ClipReader::Read(const Json& json, std::string_view key, LoadContext& context) {
    ClipRecord record;
    size_t slash = key.rfind('/');
    // The last part of the key, so "Animations/Player/Walk" gives "Walk"; a key without a slash is
    // used whole. Set before Serialize, which passes this same string to the name field.
    record.name = std::string(slash == std::string_view::npos ? key : key.substr(slash + 1));
    Fields fields = Fields::Reader(json, context, record.name, "");
    record.Serialize(fields);
    // Must follow Serialize, which names the fields that are known.
    fields.ReportUnknownKeys();

    std::shared_ptr<AnimationClip> clip(new AnimationClip());
    clip->name = record.name;
    clip->key = std::string(key);
    clip->length = record.length;
    if (!std::isfinite(clip->length) || clip->length < 0.0f) {
        context.AddError("length", "must be a number of seconds, 0 or more");
        // A refused length becomes 0, which the event scan treats as a single instant, so no later
        // division by the length sees a negative or non-finite value.
        clip->length = 0.0f;
    }
    clip->loop = record.loop;
    for (size_t i = 0; i < record.curves.size(); ++i) {
        const CurveRecord& curve = record.curves[i];
        std::string problem = CheckCurve(curve, clip->curves);
        if (!problem.empty()) {
            // The index counts curves as written in the file, including those left out before this
            // one.
            context.AddError("curves[" + std::to_string(i) + "]", problem + "; the curve is left out");
            continue;
        }
        ClipCurve out;
        out.path = curve.path;
        // Cannot fail here, nor can the next call: CheckCurve has already parsed the same two
        // words.
        ParseChannel(curve.property, out.channel);
        ParseInterpolation(curve.interpolation, out.interpolation);
        // Taken before this curve's keys are appended. All curves share keyTimes and keyValues,
        // which grow together: curves of 3 and 2 keys get firstKey 0 and 3.
        out.firstKey = static_cast<uint32_t>(clip->keyTimes.size());
        out.keyCount = static_cast<uint32_t>(curve.keys.size());
        for (const CurveKey& k : curve.keys) {
            clip->keyTimes.push_back(k.time);
            clip->keyValues.push_back(k.value);
        }
        clip->curves.push_back(std::move(out));
    }
    for (size_t i = 0; i < record.events.size(); ++i) {
        const EventRecord& e = record.events[i];
        if (e.function.empty()) {
            context.AddError("events[" + std::to_string(i) + "]", "has no function name; the event is left out");
            continue;
        }
        // The finite check comes first, so AddEvent never receives a NaN or infinite time; an
        // event that AddEvent itself refuses is reported the same way.
        if (!std::isfinite(e.time) || !clip->AddEvent({e.time, e.function, e.parameter}))
            context.AddError("events[" + std::to_string(i) + "].time", "is not a number; the event is left out");
    }
    return clip;
}

}  // namespace engine
