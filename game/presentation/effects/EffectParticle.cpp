// Playing, stopping and hiding a group of particle systems as one effect.
#include "game/presentation/effects/EffectParticle.h"

#include "engine/assets/Fields.h"
#include "engine/core/GameObject.h"

namespace game {

// Passes each request on to the listed particle systems through one helper that skips empty
// entries. Whether the effect has ended follows from two things: the inherited isEnd flag, raised
// by Stop and Pause and cleared by either Play, and the systems' own playing state. The pool reads
// that answer to decide when to take the object back.
template <typename Each>
void EffectParticle::ForEachSystem(Each each) const {
    for (const auto& handle : particles)
        if (engine::ParticleSystem* system = handle.Get()) each(*system);
}

void EffectParticle::Awake() {
    ForEachSystem([](engine::ParticleSystem& system) {
        system.main.playOnAwake = false;
        system.main.loop = false;
    });
}

// Clears the flag left by an earlier Stop or Pause, without which a replayed effect would count as
// ended at once. Both Play forms call this before starting any system, so the object is active and
// in place by then.
void EffectParticle::PlaceForPlay(const glm::vec3& position) {
    isEnd = false;
    GetGameObject().SetActive(true);
    GetTransform().SetPosition(position);
}

void EffectParticle::Play(const glm::vec3& position) {
    PlaceForPlay(position);
    ForEachSystem([](engine::ParticleSystem& system) { system.Play(); });
}

void EffectParticle::Play(const glm::vec3& position, const glm::quat& rotation) {
    PlaceForPlay(position);
    GetTransform().SetRotation(rotation);
    ForEachSystem([](engine::ParticleSystem& system) { system.Play(); });
}

bool EffectParticle::IsPlaying() const {
    bool playing = false;
    ForEachSystem([&playing](engine::ParticleSystem& system) { playing = playing || system.IsPlaying(); });
    return playing;
}

void EffectParticle::Stop() {
    isEnd = true;
    ForEachSystem([](engine::ParticleSystem& system) { system.Stop(); });
}

void EffectParticle::Pause() {
    isEnd = true;
    ForEachSystem([](engine::ParticleSystem& system) { system.Pause(); });
}

bool EffectParticle::IsEnd() const {
    if (particles.empty() || isEnd) return true;
    return !IsPlaying();
}

// The first call records each system's flag by its position in the list, so the list must keep its
// size and order afterwards. With recorded flags of true and false, showing restores true and
// false, while hiding sets both to false.
void EffectParticle::EnableRenderer(bool isOn) {
    if (!defaultRendererEnable) {
        defaultRendererEnable.emplace(particles.size(), false);
        for (size_t i = 0; i < particles.size(); ++i)
            if (engine::ParticleSystem* system = particles[i].Get()) (*defaultRendererEnable)[i] = system->rendererEnabled;
    }
    for (size_t i = 0; i < particles.size(); ++i)
        if (engine::ParticleSystem* system = particles[i].Get()) system->rendererEnabled = isOn && (*defaultRendererEnable)[i];
}

void EffectParticle::Serialize(engine::Fields& f) {
    Effect::Serialize(f);
    f.Field("particles", particles);
}

}  // namespace game
