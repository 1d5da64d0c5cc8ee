// Camera shake: an impulse source raises impulses (a push along a direction, shaped by an
// attack-sustain-decay envelope and an optional oscillation); impulse listeners on real
// cameras add the sum of the running impulses to the brain's output. Impulses run on scaled
// time and end with their source.
#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace engine {

struct ImpulseEnvelope {
    float attack = 0.1f;   // seconds rising from 0 to full strength
    float sustain = 0.2f;  // seconds at full strength
    float decay = 0.7f;    // seconds falling back to 0

    float Duration() const { return attack + sustain + decay; }
    // Strength 0 to 1 at `age` seconds after the impulse was raised (linear ramps).
    float Value(float age) const;
    void Serialize(Fields& fields);
};

class ImpulseSource : public Component {
public:
    float amplitude = 1.0f;               // metres at full strength
    glm::vec3 direction{0.0f, 1.0f, 0.0f};  // the way of the push; its length is ignored
    float frequency = 10.0f;              // oscillations per second; 0 pushes one way only
    ImpulseEnvelope envelope;

    // Raises an impulse now; force scales its amplitude.
    void GenerateImpulse(float force = 1.0f);
    // The sum of this source's running impulses at the present scaled time.
    glm::vec3 Displacement() const;

    void Serialize(Fields& fields) override;

private:
    struct Running {
        double startTime;  // scaled seconds since the world started
        float force;
    };
    void DropFinished();
    std::vector<Running> running;
};

}  // namespace engine
