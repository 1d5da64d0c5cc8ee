// Test: a developer component that steps a list player through its states with the arrow
// keys (right: next, else left: previous), once for each frame in which the key went down.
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
};

}  // namespace game::VerySimpleAnimation
