// The settings of a particle system, grouped the way effect authors think of them: the main
// settings of every particle, emission, the emitter's shape, and colour and size over a
// particle's life. Plain structs with their defaults in place; read from the system's JSON.
#pragma once

#include <string>
#include <vector>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/assets/Fields.h"

namespace engine {

// A value drawn evenly between min and max for each particle. In JSON a number (both ends
// the same) or [min, max].
struct ParticleRange {
    float min = 0.0f;
    float max = 0.0f;

    constexpr ParticleRange() = default;
    constexpr ParticleRange(float value) : min(value), max(value) {}  // NOLINT: a constant is a range
    constexpr ParticleRange(float low, float high) : min(low), max(high) {}
    float At(float t) const { return min + (max - min) * t; }  // t in [0, 1]
};

// A colour blended evenly between min and max for each particle. In JSON one colour
// [r, g, b, a] or two, [[r, g, b, a], [r, g, b, a]].
struct ParticleColorRange {
    glm::vec4 min{1.0f};
    glm::vec4 max{1.0f};
    glm::vec4 At(float t) const { return min + (max - min) * t; }
};

// Where particles start. In JSON "point", "sphere" or "cone".
enum class ParticleShapeType {
    Point,   // at the origin, moving along the object's up axis
    Sphere,  // inside a ball of `radius`, moving straight out from its centre
    Cone,    // on a disc of `radius` across the up axis, moving within `angle` of that axis
};

// Where live particles are kept. In JSON "local" or "world".
enum class ParticleSpace {
    Local,  // they move with the object
    World,  // they stay where they were emitted while the object moves on
};

// What a setting may hold: a value outside (negative, not finite, or absurd) is an error at
// load naming the effect and the field, and the setting keeps its default. The limits are far
// beyond any effect (the shipped ones stay under 32 particles and 3 s) and keep every count the
// simulation works out within its integers.
struct ParticleLimit {
    double low;
    double high;
    const char* unit;
};
struct ParticleLimits {
    static constexpr ParticleLimit SECONDS{0, 3600, "seconds"};            // duration, lifetimes
    static constexpr ParticleLimit SPEED{0, 1000, "metres per second"};     // start speeds
    static constexpr ParticleLimit SIZE{0, 1000, "metres"};                 // start sizes, the shape's radius
    static constexpr ParticleLimit SIZE_FACTOR{0, 1000, "times the start size"};  // size keys
    static constexpr ParticleLimit COUNT{0, 100000, "particles"};           // burst counts, maxParticles
    static constexpr ParticleLimit RATE{0, 100000, "particles per second"};  // rateOverTime
};

struct ParticleMain {
    float duration = 5.0f;  // seconds of one emission cycle
    bool loop = true;       // start the next cycle when one ends
    bool playOnAwake = true;  // play when the object becomes active
    ParticleRange startLifetime{5.0f};  // seconds
    ParticleRange startSpeed{5.0f};     // metres per second
    ParticleRange startSize{1.0f};      // metres across
    ParticleColorRange startColor;
    float gravityModifier = 0.0f;  // times 9.81 m/s^2, downwards in the world
    float drag = 0.0f;             // share of the speed lost per second (exponential)
    ParticleSpace simulationSpace = ParticleSpace::Local;
    int maxParticles = 1000;  // live particles at most; emission beyond is dropped

    void Serialize(Fields& fields);
};

struct ParticleBurst {
    float time = 0.0f;  // seconds into the cycle
    int count = 10;

    void Serialize(Fields& fields);
};

struct ParticleEmission {
    float rateOverTime = 10.0f;  // particles per second, spread evenly over the cycle
    std::vector<ParticleBurst> bursts;

    void Serialize(Fields& fields);
};

struct ParticleShape {
    ParticleShapeType type = ParticleShapeType::Cone;
    float radius = 1.0f;  // metres
    float angle = 25.0f;  // cone: degrees between the up axis and the widest direction

    void Serialize(Fields& fields);
};

// Keys of a curve over a particle's life, time 0 (born) to 1 (gone), joined by straight lines
// and held flat before the first and after the last key. No keys: the curve is 1 (white).
struct ParticleColorKey {
    float time = 0.0f;
    glm::vec4 color{1.0f};

    void Serialize(Fields& fields);
};

struct ParticleSizeKey {
    float time = 0.0f;
    float size = 1.0f;  // times the particle's start size

    void Serialize(Fields& fields);
};

struct ParticleColorOverLifetime {
    std::vector<ParticleColorKey> keys;  // in time order
    glm::vec4 Evaluate(float lifeFraction) const;
    void Serialize(Fields& fields);
};

struct ParticleSizeOverLifetime {
    std::vector<ParticleSizeKey> keys;  // in time order
    float Evaluate(float lifeFraction) const;
    void Serialize(Fields& fields);
};

template <>
struct FieldCodec<ParticleRange> {
    static bool Read(const Json& j, ParticleRange& v, Fields& f, std::string& why);
    static Json Write(const ParticleRange& v, Fields& f);
};

template <>
struct FieldCodec<ParticleColorRange> {
    static bool Read(const Json& j, ParticleColorRange& v, Fields& f, std::string& why);
    static Json Write(const ParticleColorRange& v, Fields& f);
};

template <>
struct FieldCodec<ParticleShapeType> {
    static bool Read(const Json& j, ParticleShapeType& v, Fields& f, std::string& why);
    static Json Write(const ParticleShapeType& v, Fields& f);
};

template <>
struct FieldCodec<ParticleSpace> {
    static bool Read(const Json& j, ParticleSpace& v, Fields& f, std::string& why);
    static Json Write(const ParticleSpace& v, Fields& f);
};

}  // namespace engine
