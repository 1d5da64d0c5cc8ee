// EffectFootSmoke: the dust at a running character's feet, one looping particle system that
// is switched on and off, never pooled. Characters call FollowMotion after every frame.
#pragma once

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/render/particles/ParticleSystem.h"

namespace game {

class EffectFootSmoke : public engine::Component {
public:
    // Squared speed (m^2/s^2) above which the feet raise dust: a little over 2.2 m/s.
    static constexpr float SMOKE_SQR_SPEED = 5.0f;

    engine::Handle<engine::ParticleSystem> effect;

    // Starts the dust unless it is already coming.
    void Play();
    // Ends the dust (the puffs in the air fade out) unless it has already ended.
    void Stop();
    // Plays while the navigation agent is enabled and moving faster than SMOKE_SQR_SPEED
    // allows; stops otherwise.
    void FollowMotion(bool agentEnabled, const glm::vec3& velocity);

    void Serialize(engine::Fields& fields) override;
};

}  // namespace game
