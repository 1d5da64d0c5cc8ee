// DangerArea: a floor zone that shakes the player and knocks it down on every entry, with no
// no-damage window; the fall costs a heart.
#pragma once

#include "engine/core/Component.h"

namespace game {

class DangerArea : public engine::Component {
public:
    void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace game
