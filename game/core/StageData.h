// StageData: the state of one play of one stage: which stage, hearts and seconds left, coins
// and turns, and whether the clock runs. Made by whoever asks for the play and shared with the
// stage scene, its screens and the player character; a retry hands the same object on.
#pragma once

#include <cstdint>
#include <memory>

#include "game/core/master/MasterStage.h"

namespace game {

class StageData {
public:
    static constexpr std::int32_t HEART_MAX = 3;  // the hearts a play starts with; each fall costs one

    std::int32_t masterStageId = 0;
    std::shared_ptr<const Master::MasterStage> masterStage;  // null until the play fetches its row
    std::int32_t heartNum = 0;
    float initLightAngleY = 0.0f;  // degrees, the main light's yaw when the play was set up
    float time = 0.0f;             // seconds left; may fall below zero
    std::int32_t coins = 0;
    std::int32_t turnCount = 0;
    bool advanceFlag = false;      // the clock runs

    void Turn() { ++turnCount; }
    void StartTimer() { advanceFlag = true; }
    void StopTimer() { advanceFlag = false; }
    // Counts the clock down by delta seconds while it runs; there is no lower limit.
    void AdvanceTime(float delta);
};

}  // namespace game
