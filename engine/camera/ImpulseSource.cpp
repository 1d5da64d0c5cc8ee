// Impulse envelopes and the displacement of running impulses.
#include "engine/camera/ImpulseSource.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/assets/Fields.h"
#include "engine/core/MathUtil.h"
#include "engine/core/Time.h"

namespace engine {

// Turns raised impulses into a displacement at the present time. GenerateImpulse stores only a
// start time and a force; Displacement works out each impulse's age from the clock, so nothing has
// to be updated per frame.
float ImpulseEnvelope::Value(float age) const {
    if (age < 0.0f) return 0.0f;
    // With the defaults, age 0.05 gives 0.05 / 0.1 = 0.5. Age 0.65 has 0.35 left after attack and
    // sustain, so it gives 1 - 0.35 / 0.7 = 0.5.
    if (age < attack) return age / attack;
    age -= attack;
    if (age <= sustain) return 1.0f;
    age -= sustain;
    if (age < decay) return 1.0f - age / decay;
    return 0.0f;
}

void ImpulseEnvelope::Serialize(Fields& f) {
    f.Field("attack", attack);
    f.Field("sustain", sustain);
    f.Field("decay", decay);
}

void ImpulseSource::GenerateImpulse(float force) {
    // Finished impulses are dropped only here; until then they stay in the list and add nothing,
    // as their envelope value is 0.
    DropFinished();
    running.push_back({Time::TimeSinceStart(), force});
}

void ImpulseSource::DropFinished() {
    const double now = Time::TimeSinceStart();
    const double duration = envelope.Duration();
    std::erase_if(running, [&](const Running& r) { return now - r.startTime > duration; });
}

glm::vec3 ImpulseSource::Displacement() const {
    // A direction of no length cannot be normalized without dividing by zero.
    if (glm::length(direction) < Math::EPSILON) return glm::vec3(0.0f);
    const glm::vec3 unit = glm::normalize(direction);
    const double now = Time::TimeSinceStart();
    float strength = 0.0f;
    for (const Running& r : running) {
        const float age = static_cast<float>(now - r.startTime);
        float signal = 1.0f;
        if (frequency > 0.0f) signal = std::sin(2.0f * std::numbers::pi_v<float> * frequency * age);
        strength += r.force * envelope.Value(age) * signal;
    }
    return unit * (amplitude * strength);
}

void ImpulseSource::Serialize(Fields& f) {
    f.Field("amplitude", amplitude);
    f.Field("direction", direction);
    f.Field("frequency", frequency);
    f.Field("envelope", envelope);
}

}  // namespace engine
