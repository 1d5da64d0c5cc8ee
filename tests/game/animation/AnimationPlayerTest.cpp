// The list player over the engine's graph: the cross-fade weight table at 30 frames per second,
// switches, interrupted fades, the clip events it adds and their callbacks, states by name.
#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/testing/TestWorld.h"
#include "game/animation/AnimationClipExtension.h"
#include "game/animation/AnimationListPlayer.h"
#include "game/animation/Test.h"

using namespace engine;
using engine::testing::TestWorld;
using game::VerySimpleAnimation::AnimationClipExtension;
using game::VerySimpleAnimation::AnimationData;
using game::VerySimpleAnimation::AnimationListPlayer;

namespace {

// Drives an AnimationListPlayer through whole frames of a test world and checks its mixer weights,
// clip events, callbacks and list index. Tests build clips and states with the two helpers and
// hand them to the fixture's Init, which registers them and starts the idle state; Play calls and
// time steps follow. The states are shared pointers, so a test sets callbacks and reads speeds on
// the same objects that the player uses. Input 0 of the mixer holds the current clip and input 1
// the one before it.
std::shared_ptr<AnimationClip> Clip(const std::string& name, float length, bool loop) {
    Json json = {{"name", name}, {"length", length}, {"loop", loop},
                 {"curves", Json::array({{{"path", "Arm"}, {"property", "rotation"},
                                          {"keys", Json::array({Json::array({0, {0, 0, 0}}), Json::array({length, {90, 0, 0}})})}}})}};
    return AnimationClip::FromJson(json, name);
}

// The default fade of 0.05 s is one and a half frames at 30 frames per second, so a fade is seen
// half done once and is complete on the second frame. The clip may be null when only the name
// matters.
std::shared_ptr<AnimationData> State(const std::string& name, std::shared_ptr<AnimationClip> clip, float fade = 0.05f) {
    auto data = std::make_shared<AnimationData>();
    data->stateName = name;
    data->clip = std::move(clip);
    data->fadeTime = fade;
    return data;
}

class ListPlayer : public ::testing::Test {
protected:
    ListPlayer() {
        GameObject* o = t.Create("Character");
        // The test clips turn the path "Arm", so the animator needs a child of that name.
        t.Create("Arm", &o->GetTransform());
        animator = o->AddComponent<Animator>();
        player = o->AddComponent<AnimationListPlayer>();
    }
    void Init(std::vector<std::shared_ptr<AnimationData>> states) {
        // The list has to be filled first: Init is what registers the states, adds the events to
        // their clips and starts one of them.
        player->animationDataList = std::move(states);
        player->Init(animator);
    }
    float Weight(int input) const { return player->Graph().GetInputWeight(player->Mixer(), input); }
    void ExpectWeights(float current, float previous, const char* when) const {
        EXPECT_NEAR(Weight(0), current, 1e-4f) << when;
        EXPECT_NEAR(Weight(1), previous, 1e-4f) << when;
    }

    TestWorld t;
    Animator* animator = nullptr;
    AnimationListPlayer* player = nullptr;
};

}  // namespace

TEST_F(ListPlayer, DefaultCrossFadeAtThirtyFramesASecond) {
    auto walk = State("Walk", Clip("Walk", 1.0f, true));
    // Both hooks sit on the state being faded in; finalize has to come before kick.
    std::vector<std::string> hooks;
    walk->onFinalizeAnimation = [&] { hooks.push_back("finalize"); };
    walk->onKickAnimation = [&] { hooks.push_back("kick"); };
    Init({State("Idle", Clip("Idle", 1.0f, true)), walk});
    ExpectWeights(1, 0, "first play");
    t.Step();
    player->Play("Walk");
    ExpectWeights(0, 1, "at the call");
    EXPECT_EQ(player->GetCurrentAnimationData(), walk);  // current from the start of the fade
    t.Step();
    // One frame is 1/30 s, and 1/30 / 0.05 = 2/3. After the second frame 2/30 s is past the fade
    // time, so the weight stops at 1 and the hooks run.
    ExpectWeights(2.0f / 3.0f, 1.0f / 3.0f, "one frame later");
    EXPECT_TRUE(hooks.empty());
    t.Step();
    ExpectWeights(1, 0, "second frame");
    EXPECT_EQ(hooks, (std::vector<std::string>{"finalize", "kick"}));
}

TEST_F(ListPlayer, ASwitchInterruptsACrossFadeWhoseHooksNeverRun) {
    // A fade of 0.5 s is far from done after the three frames (0.1 s) below, so Run cuts into it.
    auto walk = State("Walk", Clip("Walk", 1.0f, true), 0.5f);
    int walkHooks = 0;
    walk->onKickAnimation = [&] { ++walkHooks; };
    // With a fade time of 0 the change is a switch: weights and kick hook are done before Play
    // returns.
    auto run = State("Run", Clip("Run", 1.0f, true), 0.0f);
    int runKicks = 0;
    run->onKickAnimation = [&] { ++runKicks; };
    Init({State("Idle", Clip("Idle", 1.0f, true)), walk, run});
    const AnimationNode idleNode = player->CurrentPlayable();
    player->Play("Walk");
    t.Step(3);
    const AnimationNode walkNode = player->CurrentPlayable();
    player->Play("Run");
    ExpectWeights(1, 0, "a switch, within the call");
    EXPECT_EQ(runKicks, 1);
    EXPECT_EQ(player->PreviousPlayable(), walkNode);  // the clip that was fading in
    EXPECT_FALSE(player->Graph().IsValid(idleNode));  // the one fading out is gone
    // One second is twice Walk's fade time, so a fade that had been left running would have called
    // its hook by now.
    t.Step(30);
    ExpectWeights(1, 0, "long after");
    EXPECT_EQ(walkHooks, 0);
    EXPECT_EQ(player->GetCurrentAnimationData(), run);
}

TEST_F(ListPlayer, ACrossFadeInterruptedByAnotherStartsFromTheClipFadingIn) {
    auto walk = State("Walk", Clip("Walk", 1.0f, true), 0.5f);
    Init({State("Idle", Clip("Idle", 1.0f, true)), walk, State("Run", Clip("Run", 1.0f, true), 0.2f)});
    player->Play("Walk");
    t.Step(3);
    const AnimationNode walkNode = player->CurrentPlayable();
    player->Play("Run");
    // Walk had only reached about 0.2, yet the new fade starts with Walk at full weight and Run at
    // 0. Just two clips are mixed, so Idle's remaining share is dropped.
    ExpectWeights(0, 1, "new fade");
    EXPECT_EQ(player->PreviousPlayable(), walkNode);
    // Seven frames are 0.233 s, the first whole frame clearly past 0.2 s.
    t.Step(7);
    ExpectWeights(1, 0, "after 0.2 s");
}

TEST_F(ListPlayer, EndEventsComeAtLengthLessFadeOncePerLoop) {
    auto walk = State("Walk", Clip("Walk", 1.0f, true), 0.0f);
    auto idle = State("Idle", Clip("Idle", 1.0f, true), 0.05f);
    std::vector<double> ends;
    int starts = 0;
    idle->onEndAnimation = [&] { ends.push_back(Time::TimeSinceStart()); };
    idle->onStartAnimation = [&] { ++starts; };
    Init({idle, walk});
    // Init puts this event into the clip at 1.0 - 0.05 = 0.95. Its string parameter carries the
    // state's name, which ties the event to a state.
    const AnimationEvent* end = AnimationClipExtension::GetEvent(*idle->clip, "OnEndAnimation");
    ASSERT_NE(end, nullptr);
    EXPECT_FLOAT_EQ(end->time, 0.95f);
    EXPECT_EQ(end->stringParameter, "Idle");
    t.StepSeconds(3.1f);
    ASSERT_EQ(ends.size(), 3u);  // 0.95, 1.95, 2.95: the callback stays set
    // Events fire when a frame passes their time, so the callback may come up to one frame late.
    EXPECT_NEAR(ends[0], 0.95, 1.0 / 30 + 1e-4);
    // The starts are at 0, 1, 2 and 3 s, all within 3.1 s, while the fourth end would come only at
    // 3.95.
    EXPECT_EQ(starts, 4);  // at 0 and at each loop
    // The clip being left no longer reaches the new state's callbacks.
    player->Play("Walk");
    // Idle's clip would pass its next end at 3.95 s within this second, so the count would rise if
    // it still reported.
    t.StepSeconds(1.0f);
    EXPECT_EQ(ends.size(), 3u);
}

// The end event sits at the clip's length less the state's fade time; a fade longer than the
// clip puts it at the start.
TEST_F(ListPlayer, TheEndEventSitsAtTheClipLengthLessTheFadeTime) {
    // In the last case 0.3 - 0.5 is below zero and is held at 0.
    const struct { float length, fade, expected; } cases[] = {{1.0f, 0.05f, 0.95f}, {1.0f, 0.0f, 1.0f}, {0.3f, 0.5f, 0.0f}};
    std::vector<std::shared_ptr<AnimationData>> states{State("Idle", Clip("Idle", 1.0f, true))};
    // Every case gets a clip of its own, because states that share a clip also share its events.
    // Idle comes first in the list, so case i is state i + 1.
    for (const auto& c : cases)
        states.push_back(State("S" + std::to_string(states.size()), Clip("C" + std::to_string(states.size()), c.length, false), c.fade));
    Init(states);
    for (size_t i = 0; i < std::size(cases); ++i) {
        const AnimationEvent* end = AnimationClipExtension::GetEvent(*states[i + 1]->clip, "OnEndAnimation");
        ASSERT_NE(end, nullptr) << i;
        EXPECT_FLOAT_EQ(end->time, cases[i].expected) << i;
    }
}

TEST_F(ListPlayer, TwoStatesOnOneClipReportOnlyTheEndOfTheFirstInTheList) {
    auto shared = Clip("Shared", 1.0f, true);
    auto first = State("First", shared, 0.0f);
    auto second = State("Second", shared, 0.0f);
    int firstEnds = 0, secondEnds = 0;
    first->onEndAnimation = [&] { ++firstEnds; };
    second->onEndAnimation = [&] { ++secondEnds; };
    Init({State("Idle", Clip("Idle", 1.0f, true), 0.0f), first, second});
    ASSERT_EQ(shared->EventCount(), 2u);  // one start and one end, both naming "First"
    EXPECT_EQ(AnimationClipExtension::GetEvent(*shared, "OnEndAnimation")->stringParameter, "First");
    player->Play("Second");
    EXPECT_EQ(player->GetCurrentAnimationData(), second);
    // Long enough for two ends. The events name "First" while "Second" is current, so they match
    // neither state's callback.
    t.StepSeconds(2.1f);
    EXPECT_EQ(secondEnds, 0);
    EXPECT_EQ(firstEnds, 0);
    // Goes by way of Idle because a state on the clip that is already current is ignored, as the
    // replay test shows for another pair.
    player->Play("Idle");
    player->Play("First");
    // The fade time is 0, so the end sits at 1.0 s and is passed once.
    t.StepSeconds(1.1f);
    EXPECT_EQ(firstEnds, 1);
}

TEST_F(ListPlayer, ASpeedGivenWhileItsClipPlaysWaitsForTheNextChangeIntoIt) {
    auto walk = State("Walk", Clip("Walk", 1.0f, true), 0.0f);
    Init({State("Idle", Clip("Idle", 1.0f, true), 0.0f), walk});
    player->Play("Walk");
    player->Play("Walk", 2.0f);
    EXPECT_FLOAT_EQ(walk->speed, 2.0f);
    // Playing the current state again stores the new speed on the state but leaves the running
    // clip at 1.
    EXPECT_FLOAT_EQ(player->Graph().GetSpeed(player->CurrentPlayable()), 1.0f);
    player->Play("Idle");
    // Coming back from another state starts the clip anew, and that is when the stored speed is
    // read.
    player->Play("Walk");  // by name alone: the kept speed
    EXPECT_FLOAT_EQ(player->Graph().GetSpeed(player->CurrentPlayable()), 2.0f);
}

TEST_F(ListPlayer, ARepeatedStateIsSkippedAndTheRestStillRegisterAndIdleStarts) {
    auto walk = State("Walk", Clip("Walk", 1.0f, true));
    auto again = State("Walk", Clip("Walk2", 1.0f, true));
    auto run = State("Run", Clip("Run", 1.0f, true));
    auto idle = State("Idle", Clip("Idle", 1.0f, true));
    // Idle is last on purpose: it still starts, so the starting state is not simply the first
    // entry.
    Init({walk, again, run, idle});
    EXPECT_TRUE(t.log.Contains(LogLevel::Error, "listed twice"));
    std::shared_ptr<AnimationData> found;
    ASSERT_TRUE(player->TryGetData("Walk", found));
    // The first entry of a repeated name is kept, and the second does not replace it.
    EXPECT_EQ(found, walk);
    EXPECT_TRUE(player->TryGetData("Run", found));
    EXPECT_EQ(player->GetCurrentAnimationData(), idle);
}

TEST_F(ListPlayer, ReplayingAnEndedStateNeitherRestartsItNorEndsItAgain) {
    auto fall = State("Fall", Clip("Fall", 0.5f, false), 0.0f);
    int ends = 0;
    fall->onEndAnimation = [&] { ++ends; };
    Init({State("Idle", Clip("Idle", 1.0f, true)), fall});
    player->Play("Fall");
    EXPECT_TRUE(player->IsPlaying());
    // The clip is 0.5 s long and does not loop, so its end comes once and playing stops.
    t.StepSeconds(0.7f);
    EXPECT_EQ(ends, 1);
    EXPECT_FALSE(player->IsPlaying());
    player->Play("Fall");
    // Twice the clip's length, so a restart would have brought a second end.
    t.StepSeconds(1.0f);
    EXPECT_EQ(ends, 1);
    // Another state on a clip of the same name changes nothing either.
    auto sameClip = State("Other", fall->clip);
    // Added after Init and played by pointer, so it does not depend on being found by name. It
    // shares the clip of the current state, which is enough for the call to be ignored.
    player->animationDataList.push_back(sameClip);
    player->Play(sameClip);
    EXPECT_EQ(player->GetCurrentAnimationData(), fall);
    // With override it restarts, cross-fading from its own running copy.
    fall->isOverride = true;
    player->Play("Fall");
    // Past the clip's 0.5 s once more, which is only reached again if the clip went back to its
    // start.
    t.StepSeconds(0.6f);
    EXPECT_EQ(ends, 2);
}

TEST_F(ListPlayer, StatesByNameSpeedsAndTheListOrder) {
    auto walk = State("Walk", Clip("Walk", 1.0f, true));
    Init({State("Idle", Clip("Idle", 1.0f, true)), walk, State("Run", Clip("Run", 1.0f, true))});
    player->Play("Jump");
    EXPECT_TRUE(t.log.Contains(LogLevel::Info, "Motion not found : Jump"));
    player->Play("Walk", 2.0f);
    EXPECT_FLOAT_EQ(walk->speed, 2.0f);
    EXPECT_FLOAT_EQ(player->Graph().GetSpeed(player->CurrentPlayable()), 2.0f);
    walk->isReverse = true;
    EXPECT_FLOAT_EQ(walk->CalcSpeed(), -2.0f);
    player->PlayNext();  // from index 0: the second entry, already current: nothing changes
    // Playing Walk by name did not move the index from 0, so the step lands on 1.
    EXPECT_EQ(player->Index(), 1);
    player->PlayPrev();
    player->PlayPrev();
    // From 1 to 0, then below the start of the list and round to its last entry.
    EXPECT_EQ(player->Index(), 2);
    EXPECT_EQ(player->GetCurrentAnimationData()->stateName, "Run");
}

TEST_F(ListPlayer, TimeScaleZeroHoldsTheClips) {
    Init({State("Idle", Clip("Idle", 1.0f, true))});
    t.Step(5);
    // Read after a few frames, so the clip has a time other than its start to be held at.
    const double before = player->Graph().GetTime(player->CurrentPlayable());
    Time::SetTimeScale(0.0f);
    t.Step(10);
    EXPECT_DOUBLE_EQ(player->Graph().GetTime(player->CurrentPlayable()), before);
    // The scale is global and would slow later steps. EXPECT does not leave the test, so this line
    // is reached even after a mismatch.
    Time::SetTimeScale(1.0f);
}

TEST_F(ListPlayer, BeforeInitNothingIsFoundAndNothingPlays) {
    std::shared_ptr<AnimationData> found;
    EXPECT_FALSE(player->TryGetData("Idle", found));
    EXPECT_FALSE(player->IsPlaying());
    player->Play("Idle");
    // The same message as for an unknown name: a call that comes too early is reported and
    // otherwise ignored.
    EXPECT_TRUE(t.log.Contains(LogLevel::Info, "Motion not found : Idle"));
}

namespace {

// Reaches the players' log helper, which the players keep to themselves.
struct LogProbe : AnimationListPlayer {
    using AnimationListPlayer::Log;
};

}  // namespace

TEST_F(ListPlayer, TheLogHelperWritesOnlyForTheStateAttack01) {
    // Near misses in case, length and a trailing space show that the name has to match exactly.
    for (const char* state : {"Attack01", "attack01", "Attack0", "Attack01 ", "Idle"}) {
        // Without this the line written for "Attack01" would still be found in the cases after it.
        t.log.Clear();
        // The text is logged as given: no values are passed, so the placeholder stays in it.
        LogProbe::Log(*State(state, nullptr), "swing {0} begins");
        EXPECT_EQ(t.log.Contains(LogLevel::Info, "swing {0} begins"), std::string(state) == "Attack01") << state;
    }
}

TEST_F(ListPlayer, TheTestComponentStepsOnceForEveryFrameAnArrowKeyWentDown) {
    Init({State("Idle", Clip("Idle", 1.0f, true)), State("Walk", Clip("Walk", 1.0f, true)), State("Run", Clip("Run", 1.0f, true))});
    auto* test = player->GetGameObject().AddComponent<game::VerySimpleAnimation::Test>();
    test->player = Handle<AnimationListPlayer>(player);
    t.Step();
    // The key is no longer held when the frame runs, so the step must come from the key having
    // gone down and not from its state.
    t.PressKey("rightArrow");  // down and up again within one frame
    t.Step();
    EXPECT_EQ(player->Index(), 1);
    t.KeyDown("rightArrow");  // held over several frames: one step
    t.Step(3);
    EXPECT_EQ(player->Index(), 2);
    t.KeyUp("rightArrow");
    t.PressKey("leftArrow");
    t.Step();
    EXPECT_EQ(player->Index(), 1);
    t.KeyDown("rightArrow");  // both in one frame: right alone counts
    t.KeyDown("leftArrow");
    t.Step();
    // One step from 1 to 2; had the left key counted as well, the index would not end here.
    EXPECT_EQ(player->Index(), 2);
    t.KeyUp("rightArrow");
    t.KeyUp("leftArrow");
    test->player = {};  // without a player, nothing
    // With a player set, this press would move the index from 2 round to 0.
    t.PressKey("rightArrow");
    t.Step();
    EXPECT_EQ(player->Index(), 2);
}
