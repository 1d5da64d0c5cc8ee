// BanTurnArea: a floor zone where the player cannot turn. Turning goes off on entry and stays
// off every physics step inside (a fall that ends inside turns it on again), and comes back on
// exit, even in the middle of a fall. A collider switched off inside sends no exit, so a failed
// play's player is not given turning back.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace game {

class PlayableCharacter;

class BanTurnArea : public engine::Component {
public:
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerStay(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

    PlayableCharacter* Cache() const { return cache.Get(); }

private:
    engine::Handle<PlayableCharacter> cache;  // the player last seen inside
};

}  // namespace game
