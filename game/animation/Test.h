// Test: a developer component that steps a list player through its states with the arrow
// keys (right: next, left: previous).
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "game/animation/AnimationListPlayer.h"

namespace game::VerySimpleAnimation {

class Test : public engine::Component {
public:
    engine::Handle<AnimationListPlayer> player;

    void Update() override;
    void Serialize(engine::Fields& fields) override;

private:
    bool rightWasDown = false;
    bool leftWasDown = false;
};

}  // namespace game::VerySimpleAnimation
