// Switching a character's foot dust with its speed.
#include "game/presentation/effects/EffectFootSmoke.h"

#include <glm/geometric.hpp>

#include "engine/assets/Fields.h"

namespace game {

// Turns reports of a character's motion into Play and Stop calls on one particle system, and makes
// them only when the emitting state has to change.
void EffectFootSmoke::Play() {
    engine::ParticleSystem* system = effect.Get();
    if (system && !system->IsEmitting()) system->Play();
}

void EffectFootSmoke::Stop() {
    engine::ParticleSystem* system = effect.Get();
    if (system && system->IsEmitting()) system->Stop();
}

void EffectFootSmoke::FollowMotion(bool agentEnabled, const glm::vec3& velocity) {
    // Comparing squared lengths avoids a square root; a velocity of (2, 0, 1) gives exactly 5 and
    // raises no dust.
    if (agentEnabled && glm::dot(velocity, velocity) > SMOKE_SQR_SPEED)
        Play();
    else
        Stop();
}

void EffectFootSmoke::Serialize(engine::Fields& f) { f.Field("effect", effect); }

}  // namespace game
