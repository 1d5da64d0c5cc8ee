// SpeedUpArea: a floor zone that raises the player's top speed by addMaxSpeed on every entry
// (at most to the characters' limit) and sets its speed to the new top.
#pragma once

#include "engine/core/Component.h"

namespace game {

class SpeedUpArea : public engine::Component {
public:
    float addMaxSpeed = 0.0f;  // m/s

    void OnTriggerEnter(engine::Collider& other) override;
    void Serialize(engine::Fields& fields) override;
};

}  // namespace game
