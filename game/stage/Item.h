// Item: a pick-up. It spins where it stands until the player touches it; then its collider
// goes off, it spins fast and rises 3 m in 0.3 s, shows the pick-up effect and its object is
// deactivated. A goal item also moves its target away.
#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/tween/Tween.h"
#include "game/characters/Pickup.h"

namespace game {

class Item : public engine::Component, public Pickup {
public:
    engine::Handle<engine::Collider> itemCollider;  // without one, the collider on the item's own object
    bool isGoal = false;
    engine::Handle<engine::Transform> target;       // moved away when a goal item is picked; may be absent
    std::function<void()> OnGet;                    // one handler

    bool IsGoal() const { return isGoal; }
    // The pick-up. An item is picked once; later calls do nothing.
    void Get();
    // Moves target's world x to -6.5 over 0.5 s.
    void MoveAfterGoal();
    // The player's touch: a goal item moves its target away first, then the item is picked.
    void PickUp() override;

    void Start() override;
    void OnDestroy() override;
    void Serialize(engine::Fields& fields) override;

private:
    void Rise();

    engine::Tween rotTweener;
    engine::Tween yTweener;
    bool picked = false;
};

}  // namespace game
