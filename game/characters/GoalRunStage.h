// GoalRunStage: what the end of the player's goal run asks of the stage: the goal whose rotation
// the player takes and the main light that turns to stand behind it. The stage's StageManager
// answers it; the player finds it among the loaded scenes and knows nothing more of the stage.
#pragma once

#include "engine/core/Transform.h"
#include "engine/render/Light.h"

namespace game {

class GoalRunStage {
public:
    virtual ~GoalRunStage() = default;
    virtual engine::Transform* Goal() const = 0;      // may be none
    virtual engine::Light* MainLight() const = 0;     // may be none
};

}  // namespace game
