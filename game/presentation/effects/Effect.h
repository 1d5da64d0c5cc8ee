// Effect: base of every pooled effect. It does nothing by itself but carry the ended flag and
// an optional object to follow: while not ended, it moves to that object's position every
// frame. EffectParticle is the kind the game's effect assets use.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Transform.h"
#include "game/presentation/effects/EnumEffectTransformType.h"
#include "game/presentation/effects/IEffect.h"

namespace game {

class Effect : public engine::Component, public IEffect {
public:
    virtual void Init() {}
    void Play(const glm::vec3& /*position*/) override {}
    void Play(const glm::vec3& /*position*/, const glm::quat& /*rotation*/) override {}
    bool IsPlaying() const override { return false; }
    void Stop() override {}
    void Pause() override {}
    virtual void EnableRenderer(bool /*isOn*/) {}
    bool IsEnd() const override { return isEnd; }

    // Null stops following.
    void SetFollow(engine::Transform* target) { follow = target; }
    game::EnumEffectTransformType EnumEffectTransformType() const { return effectTransformType; }

    void Update() override;
    void Serialize(engine::Fields& fields) override;

protected:
    virtual void UpdateInternal();

    game::EnumEffectTransformType effectTransformType = game::EnumEffectTransformType::None;
    bool isEnd = false;  // set by Stop and Pause, cleared by Play
    engine::Handle<engine::Transform> follow;
};

}  // namespace game
