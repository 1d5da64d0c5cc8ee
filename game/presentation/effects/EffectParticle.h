// EffectParticle: an effect made of particle systems that play once. When it is made it turns
// looping and play-on-awake off on every listed system, so a copy only plays when told to and
// ends by itself: it has ended once none of its systems plays any more.
#pragma once

#include <optional>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/render/particles/ParticleSystem.h"
#include "game/presentation/effects/Effect.h"

namespace game {

class EffectParticle : public Effect {
public:
    std::vector<engine::Handle<engine::ParticleSystem>> particles;  // an entry may be empty

    // Activates the object, moves it there and starts every listed system in order.
    void Play(const glm::vec3& position) override;
    void Play(const glm::vec3& position, const glm::quat& rotation) override;
    bool IsPlaying() const override;
    void Stop() override;
    void Pause() override;
    // Shows (true) or hides the systems' particles. A system that was hidden at the first
    // call stays hidden.
    void EnableRenderer(bool isOn) override;
    // True with no systems, once stopped or paused, or when none of its systems plays.
    bool IsEnd() const override;

    // The systems' drawn flags at the first EnableRenderer; none before it.
    const std::optional<std::vector<bool>>& DefaultRendererEnable() const { return defaultRendererEnable; }

    void Awake() override;
    void Serialize(engine::Fields& fields) override;

private:
    void PlaceForPlay(const glm::vec3& position);
    template <typename Each>
    void ForEachSystem(Each each) const;

    std::optional<std::vector<bool>> defaultRendererEnable;
};

}  // namespace game
