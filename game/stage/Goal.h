// Goal: the finish trigger. The player entering it tells the rule hub how far to run on past
// it, then raises the hub's OnGoal; every entry does, but in play the player's collider is off
// after the first.
#pragma once

#include "engine/core/Component.h"

namespace game {

class Goal : public engine::Component {
public:
    float winningRunDistance = 5.0f;  // metres the player runs on past the goal

    void OnTriggerEnter(engine::Collider& other) override;
    void Serialize(engine::Fields& fields) override;
};

}  // namespace game
