// StepOffTrainStage: the opening of a step-off stage. The "Start" timeline plays with the
// player hidden in the train; at 1.5 s it pauses, the doors open and the step-off camera
// looks at the player, who appears and walks out onto the platform; the doors close and at
// 4.5 s the timeline goes on, the default camera returns and the play is handed over: to the
// rule hub's OnStepOff when it is set, otherwise to the player directly.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Transform.h"
#include "engine/routine/Routine.h"

namespace game {

class PlayableCharacter;

class StepOffTrainStage : public engine::Component {
public:
    static constexpr float SHOW_TIME = 1.5f;       // seconds from the start to the doors opening
    static constexpr float DOORS_OPEN_TIME = 0.5f;  // seconds before the player appears
    static constexpr float WALK_OUT_TIME = 2.0f;    // seconds from the walk's start to the doors closing
    static constexpr float DOORS_CLOSE_TIME = 0.5f;  // seconds from the closing to the hand-over

    engine::Handle<engine::Transform> stepOffPoint;  // its forward is the way the player sets out

    void Start() override;
    void Serialize(engine::Fields& fields) override;

private:
    engine::Routine Opening();
    // The end of the opening: the player's direction, then the play through the rule hub, or
    // the player released without it.
    void HandOver(PlayableCharacter* player);
};

}  // namespace game
