// Pickup: what the player picks up by touching it. The player's item contact knows only this;
// the stage's Item fills it in, so the stage's rules act on its own items and the player stays
// below the stage.
#pragma once

namespace game {

class Pickup {
public:
    virtual ~Pickup() = default;
    // The player has touched it.
    virtual void PickUp() = 0;
};

}  // namespace game
