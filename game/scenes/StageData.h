// StageData: the state of one play of one stage, shared by the stage scene, its screens and the
// player character. A retry hands the same object to the next play, which resets it on entry.
#pragma once

#include <cstdint>
#include <memory>

#include "game/core/master/MasterStage.h"

namespace game {

class StageData {
public:
    std::int32_t masterStageId = 0;                       // the stage's row in the stage table
    std::shared_ptr<const Master::MasterStage> masterStage;  // that row; none until entry fetches it
    std::int32_t heartNum = 0;                            // hearts left
    float initLightAngleY = 0.0f;                         // degrees: the main light's yaw at set-up
    float time = 0.0f;                                    // seconds left; may fall below zero
    std::int32_t coins = 0;                               // items picked in this play
    std::int32_t turnCount = 0;                           // turns made in this play
    bool advanceFlag = false;                             // the clock runs

    void Turn() { ++turnCount; }
    void StartTimer() { advanceFlag = true; }
    void StopTimer() { advanceFlag = false; }
    // Counts the clock down by delta seconds while it runs; there is no lower limit.
    void AdvanceTime(float delta);
};

}  // namespace game
