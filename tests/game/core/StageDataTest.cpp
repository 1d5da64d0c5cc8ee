// The play state: a new one is empty, turns count, the clock runs only while started.
#include <gtest/gtest.h>

#include "game/core/StageData.h"

using game::StageData;

TEST(StageData, StartsEmptyAndTheClockCountsDownOnlyWhileItRuns) {
    StageData data;
    EXPECT_EQ(data.masterStageId, 0);
    EXPECT_EQ(data.masterStage, nullptr);
    EXPECT_EQ(data.heartNum, 0);
    EXPECT_FALSE(data.advanceFlag);
    data.time = 1.0f;
    data.AdvanceTime(0.5f);
    EXPECT_FLOAT_EQ(data.time, 1.0f);
    data.StartTimer();
    data.AdvanceTime(0.75f);
    data.AdvanceTime(0.75f);
    EXPECT_FLOAT_EQ(data.time, -0.5f);  // no lower limit
    data.StopTimer();
    data.AdvanceTime(1.0f);
    EXPECT_FLOAT_EQ(data.time, -0.5f);
    data.Turn();
    data.Turn();
    EXPECT_EQ(data.turnCount, 2);
}
