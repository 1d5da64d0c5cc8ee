// Reading and writing the particle settings, and the curves over a particle's life.
#include "engine/render/particles/ParticleModules.h"

#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>

namespace engine {

namespace {

// Loads, checks and saves an effect's settings, and evaluates the curves that scale a particle's
// colour and size as it ages. The Serialize methods serve both reading and writing; ranges and
// enums reach JSON through the FieldCodec specialisations. Settings with a limit pass through
// FieldWithinLimit, which restores the former value after a bad read. Curve keys are sorted once
// after reading, because EvaluateKeys walks them in time order on each call and does not sort.
template <typename Key, typename Value, typename Get>
Value EvaluateKeys(const std::vector<Key>& keys, float t, Value none, Get get) {
    if (keys.empty()) return none;
    // Past this test t lies after the first key, so keys[i - 1] below exists and starts before t.
    if (t <= keys.front().time) return get(keys.front());
    for (size_t i = 1; i < keys.size(); ++i) {
        // Stops at the first key at or after t. With sizes 1 at time 0 and 2 at time 0.5, t = 0.25
        // gives k = 0.5 and the result 1.5. Two keys at one time make a step: the earlier one
        // applies at that time, the later one just after it.
        if (t > keys[i].time) continue;
        const Key& a = keys[i - 1];
        const Key& b = keys[i];
        const float span = b.time - a.time;
        const float k = span > 0.0f ? (t - a.time) / span : 1.0f;
        return get(a) + (get(b) - get(a)) * k;
    }
    return get(keys.back());
}

// Stable, so keys sharing a time keep their file order, which decides the values on either side of
// a step.
template <typename Key>
void SortByTime(std::vector<Key>& keys) {
    std::stable_sort(keys.begin(), keys.end(), [](const Key& a, const Key& b) { return a.time < b.time; });
}

// Matches a string against names, where the index is the enum's value. On failure v is left alone
// and why lists the choices, as in: expected one of "local", "world".
template <typename Enum, size_t N>
bool ReadName(const Json& j, Enum& v, const char* const (&names)[N], std::string& why) {
    if (j.is_string()) {
        for (size_t i = 0; i < N; ++i)
            if (j.get<std::string>() == names[i]) return v = static_cast<Enum>(i), true;
    }
    why = "expected one of";
    for (size_t i = 0; i < N; ++i) why += std::string(i ? ", \"" : " \"") + names[i] + "\"";
    return false;
}

// The order must follow the declaration of ParticleShapeType, as the index is cast to the enum and
// back; reordering one alone would change what saved effects mean.
constexpr const char* SHAPE_NAMES[] = {"point", "sphere", "cone"};
constexpr const char* SPACE_NAMES[] = {"local", "world"};

// Stream formatting drops trailing zeros: 0.5 prints as 0.5, where std::to_string gives 0.500000.
std::string Number(double value) {
    std::ostringstream text;
    text << value;
    return text.str();
}

// Both limits are inclusive. An int or float setting picks this overload, since a built-in
// conversion to double ranks ahead of the implicit constructor of ParticleRange.
bool Within(double value, const ParticleLimit& limit) { return std::isfinite(value) && value >= limit.low && value <= limit.high; }
// Both ends must pass, since At can draw values near either one.
bool Within(const ParticleRange& range, const ParticleLimit& limit) { return Within(range.min, limit) && Within(range.max, limit); }
std::string Describe(double value) { return Number(value); }
std::string Describe(const ParticleRange& range) {
    return range.min == range.max ? Number(range.min) : "[" + Number(range.min) + ", " + Number(range.max) + "]";
}

// Reads a value that must lie within its limit. One that does not (negative, not finite, absurd)
// is an error naming the field, and the field keeps the value it had: the simulation then never
// meets a count it cannot hold or a life it cannot end.
template <typename T>
void FieldWithinLimit(Fields& f, std::string_view name, T& value, const ParticleLimit& limit) {
    const T before = value;
    f.Field(name, value);
    // Writing skips the check, so a value set from code is saved as it stands.
    if (!f.IsReading() || Within(value, limit)) return;
    f.Error(name, Describe(value) + " is outside " + Number(limit.low) + " to " + Number(limit.high) + " " + limit.unit +
                      "; kept at " + Describe(before));
    value = before;
}

}  // namespace

// A duration of 0 passes here and is raised to MIN_DURATION when ParticleSystem uses it. Likewise
// drag is read without a limit, and Simulate treats a negative one as 0.
void ParticleMain::Serialize(Fields& f) {
    FieldWithinLimit(f, "duration", duration, ParticleLimits::SECONDS);
    f.Field("loop", loop);
    f.Field("playOnAwake", playOnAwake);
    FieldWithinLimit(f, "startLifetime", startLifetime, ParticleLimits::SECONDS);
    FieldWithinLimit(f, "startSpeed", startSpeed, ParticleLimits::SPEED);
    FieldWithinLimit(f, "startSize", startSize, ParticleLimits::SIZE);
    f.Field("startColor", startColor);
    f.Field("gravityModifier", gravityModifier);
    f.Field("drag", drag);
    f.Field("simulationSpace", simulationSpace);
    FieldWithinLimit(f, "maxParticles", maxParticles, ParticleLimits::COUNT);
}

// The time is not checked here, but a burst fires only if it lies from 0 up to, not including, the
// cycle's duration: emission spans stay within that.
void ParticleBurst::Serialize(Fields& f) {
    f.Field("time", time);
    FieldWithinLimit(f, "count", count, ParticleLimits::COUNT);
}

void ParticleEmission::Serialize(Fields& f) {
    FieldWithinLimit(f, "rateOverTime", rateOverTime, ParticleLimits::RATE);
    f.Field("bursts", bursts);
}

// The angle has no limit here because SampleShape clamps it to 0 to 90 degrees.
void ParticleShape::Serialize(Fields& f) {
    f.Field("type", type);
    FieldWithinLimit(f, "radius", radius, ParticleLimits::SIZE);
    f.Field("angle", angle);
}

void ParticleColorKey::Serialize(Fields& f) {
    f.Field("time", time);
    f.Field("color", color);
}

void ParticleSizeKey::Serialize(Fields& f) {
    f.Field("time", time);
    FieldWithinLimit(f, "size", size, ParticleLimits::SIZE_FACTOR);
}

glm::vec4 ParticleColorOverLifetime::Evaluate(float t) const {
    return EvaluateKeys(keys, t, glm::vec4(1.0f), [](const ParticleColorKey& k) { return k.color; });
}

void ParticleColorOverLifetime::Serialize(Fields& f) {
    f.Field("keys", keys);
    if (f.IsReading()) SortByTime(keys);
}

float ParticleSizeOverLifetime::Evaluate(float t) const {
    return EvaluateKeys(keys, t, 1.0f, [](const ParticleSizeKey& k) { return k.size; });
}

void ParticleSizeOverLifetime::Serialize(Fields& f) {
    f.Field("keys", keys);
    if (f.IsReading()) SortByTime(keys);
}

// ---- codecs ---------------------------------------------------------------------------

bool FieldCodec<ParticleRange>::Read(const Json& j, ParticleRange& v, Fields&, std::string& why) {
    // A single number sets both ends: 5 becomes min 5 and max 5, which Write turns back into 5.
    if (j.is_number()) {
        v = ParticleRange(j.get<float>());
        return true;
    }
    if (j.is_array() && j.size() == 2 && j[0].is_number() && j[1].is_number()) {
        v = ParticleRange(j[0].get<float>(), j[1].get<float>());
        return true;
    }
    why = "expected a number or [min, max]";
    return false;
}

Json FieldCodec<ParticleRange>::Write(const ParticleRange& v, Fields&) {
    if (v.min == v.max) return v.min;
    return Json::array({v.min, v.max});
}

bool FieldCodec<ParticleColorRange>::Read(const Json& j, ParticleColorRange& v, Fields& f, std::string& why) {
    using Color = FieldCodec<glm::vec4>;
    // The first element tells the two forms apart: an array means a pair of colours, a number
    // means a single colour.
    if (j.is_array() && j.size() == 2 && j[0].is_array()) {
        // Read into a temporary, so a bad second colour does not leave v half changed.
        ParticleColorRange read;
        if (!Color::Read(j[0], read.min, f, why) || !Color::Read(j[1], read.max, f, why)) {
            why = "expected a colour [r, g, b, a] or two of them";
            return false;
        }
        v = read;
        return true;
    }
    glm::vec4 one;
    if (!Color::Read(j, one, f, why)) {
        why = "expected a colour [r, g, b, a] or two of them";
        return false;
    }
    v.min = v.max = one;
    return true;
}

Json FieldCodec<ParticleColorRange>::Write(const ParticleColorRange& v, Fields& f) {
    using Color = FieldCodec<glm::vec4>;
    if (v.min == v.max) return Color::Write(v.min, f);
    return Json::array({Color::Write(v.min, f), Color::Write(v.max, f)});
}

bool FieldCodec<ParticleShapeType>::Read(const Json& j, ParticleShapeType& v, Fields&, std::string& why) {
    return ReadName(j, v, SHAPE_NAMES, why);
}

// v must be one of the declared values, as it is the index into the names.
Json FieldCodec<ParticleShapeType>::Write(const ParticleShapeType& v, Fields&) {
    return SHAPE_NAMES[static_cast<size_t>(v)];
}

bool FieldCodec<ParticleSpace>::Read(const Json& j, ParticleSpace& v, Fields&, std::string& why) {
    return ReadName(j, v, SPACE_NAMES, why);
}

Json FieldCodec<ParticleSpace>::Write(const ParticleSpace& v, Fields&) { return SPACE_NAMES[static_cast<size_t>(v)]; }

}  // namespace engine
