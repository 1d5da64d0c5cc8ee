// A player knocked back by a danger area gets up facing it: on the stages it has more than
// 0.6 s from getting up to turn away before it is back in, and a press in that time escapes.
// Played on stage 2 through the real boot scene, turning into the island's danger area.
#include <gtest/gtest.h>

#include "engine/core/Transform.h"
#include "tests/game/scenes/StagePlayFixture.h"

namespace {

constexpr float ESCAPE_WINDOW = 0.6f;  // seconds from getting up a press must be able to use
constexpr float DANGER_Z = 24.2f;      // the middle of stage 2's island danger area, across the west lane's way east

class DangerAreaEscape : public test::StagePlay {
protected:
    // Plays stage 2 until the player, walking north up the west lane, turns east into the area
    // and has been knocked back and got up.
    void UntilUpAgain() {
        WriteProgress(2, {"how_to_play_1"});
        auto data = PlayStage(2);
        EXPECT_NE(data, nullptr);
        if (!data) return;
        EXPECT_TRUE(StepUntil([&] { return Player()->GetTransform().Position().z >= DANGER_Z; }, 15.0f));
        t.PressKey("space");
        EXPECT_TRUE(StepUntil([&] { return !Player()->IsActivateTurn(); }, 3.0f)) << "never reached the danger area";
        EXPECT_TRUE(StepUntil([&] { return Player()->IsActivateTurn(); }, 5.0f)) << "never got up";
        hearts = data->heartNum;
    }
    int hearts = 0;
};

}  // namespace

TEST_F(DangerAreaEscape, WalkingOnAfterGettingUpLeavesMoreThanSixTenthsOfASecond) {
    UntilUpAgain();
    EXPECT_EQ(hearts, 2);
    int frames = 0;
    ASSERT_TRUE(StepUntil([&] { return ++frames, !Player()->IsActivateTurn(); }, 3.0f)) << "it walked clear without a press";
    EXPECT_GT((frames - 1) / 30.0f, ESCAPE_WINDOW) << "back in the danger area " << (frames - 1) / 30.0f << " s after getting up";
}

TEST_F(DangerAreaEscape, APressSixTenthsOfASecondAfterGettingUpTurnsItAway) {
    UntilUpAgain();
    t.StepSeconds(ESCAPE_WINDOW - 1.0f / 30.0f);  // the press lands in the frame 0.6 s after getting up
    t.PressKey("space");
    t.StepSeconds(3.0f);
    EXPECT_EQ(Scene()->GetStageData()->heartNum, hearts) << "the press came too late to escape";
    EXPECT_TRUE(Player()->IsActivateTurn());
}
