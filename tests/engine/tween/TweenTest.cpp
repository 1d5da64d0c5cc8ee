// Tween timing, loops, killing, linking and awaiting, on 1/30 s headless frames.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/routine/RoutineRunner.h"
#include "engine/testing/TestWorld.h"
#include "engine/tween/TweenRunner.h"
#include "engine/tween/Tweens.h"

using namespace engine;
using engine::testing::TestWorld;

namespace {
// A linear 0 -> 1 value tween writing into value.
Tween Linear01(float& value, float duration) {
    // The setter holds a reference to the caller's float, so that float must stay alive for as
    // long as the tween can still write. With a linear ease the value equals the fraction of the
    // duration played, so expected values follow from frame counts: 3 frames of a 1 s tween give
    // 0.1.
    return Tweens::Float(0.0f, 1.0f, duration, [&value](float v) { value = v; }).SetEase(Ease::Linear);
}
}  // namespace

TEST(Tween, CompletesOnTheFrameItsDurationIsReachedWithTheDefaultEase) {
    TestWorld t;
    float value = -1.0f;
    int completions = 0;
    // No ease is set here, so the expected values below also pin OutQuad as the default.
    Tween tween = Tweens::Float(0.0f, 1.0f, 0.5f, [&](float v) { value = v; }).OnComplete([&] { ++completions; });
    t.Step(1);  // made before frame 1: first advanced in it
    // One frame is 1/30 s of a 0.5 s tween, which is 1/15 of the way.
    EXPECT_NEAR(value, EvaluateEase(Ease::OutQuad, 1.0f / 15.0f), 1e-4f);
    t.Step(6);  // 0.2333 s
    EXPECT_NEAR(value, EvaluateEase(Ease::OutQuad, 7.0f / 15.0f), 1e-4f);
    // 14 frames make 0.4667 s, one frame short of the duration, so neither the end nor the
    // callback may have come yet.
    t.Step(7);
    EXPECT_TRUE(tween.IsActive());
    EXPECT_EQ(completions, 0);
    t.Step(1);  // frame 15: 0.5 s
    EXPECT_FALSE(tween.IsActive());
    EXPECT_TRUE(tween.IsComplete());
    EXPECT_FLOAT_EQ(value, 1.0f);
    EXPECT_EQ(completions, 1);
    EXPECT_NEAR(tween.Elapsed(), 0.5f, 1e-4f);
    // Further frames must not fire the callback again, and the runner has let go of the ended
    // tween.
    t.Step(5);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(t.world.Tweens().Count(), 0u);
}

TEST(Tween, ZeroDurationCompletesOnItsFirstUpdateAndDelayHoldsTheStart) {
    TestWorld t;
    float instant = -1.0f;
    float delayed = -1.0f;
    Tween zero = Linear01(instant, 0.0f);
    // The delay adds to the duration: 3 frames of waiting and 6 of play put the end in frame 9.
    Tween late = Linear01(delayed, 0.2f).SetDelay(0.1f);
    EXPECT_EQ(instant, -1.0f);  // nothing is written before the first update
    t.Step(1);
    EXPECT_TRUE(zero.IsComplete());
    EXPECT_FLOAT_EQ(instant, 1.0f);
    t.Step(1);
    // Two frames are 0.0667 s of the 0.1 s delay. The marker -1 shows that the setter is not
    // called during the wait, not even with the start value.
    EXPECT_EQ(delayed, -1.0f);  // still inside the delay
    t.Step(4);                  // 0.1 s of delay + 0.1 s of play
    EXPECT_NEAR(delayed, 0.5f, 1e-4f);
    t.Step(3);
    EXPECT_TRUE(late.IsComplete());
}

TEST(Tween, TimeScaleZeroFreezesIt) {
    TestWorld t;
    float value = 0.0f;
    Tween tween = Linear01(value, 1.0f);
    t.Step(6);
    float held = value;
    Time::SetTimeScale(0.0f);
    // 60 frames at normal speed would be 2 s, twice the duration, so a tween running on unscaled
    // time would end here.
    t.Step(60);
    EXPECT_EQ(value, held);
    EXPECT_NEAR(tween.Elapsed(), 0.2f, 1e-4f);
    // The scale is static state that outlives this world, so it goes back to 1 both for the rest
    // of this test and for later ones.
    Time::SetTimeScale(1.0f);
    // The 6 frames played before the freeze and these 24 add up to the full 30.
    t.Step(24);
    EXPECT_TRUE(tween.IsComplete());
}

TEST(Tween, Loops) {
    struct Case {
        const char* name;
        // The total number of plays, the first included; -1 repeats without end.
        int loops;
        LoopType type;
        int frames;  // of 1/30 s; each loop lasts 0.2 s (6 frames)
        float value;
        bool active;
    };
    // With 6 frames to a loop, 9 frames are halfway through loop 2, so 0.5. Yoyo plays every
    // second loop backwards: frame 7 is one frame back from 1, and two loops end at 0 where three
    // end at 1. 301 frames are 50 whole loops and one frame, so 1/6.
    const Case cases[] = {
        {"restart, inside loop 2", 3, LoopType::Restart, 9, 0.5f, true},
        {"restart, done after 3", 3, LoopType::Restart, 18, 1.0f, false},
        {"yoyo, coming back", 2, LoopType::Yoyo, 7, 1.0f - 1.0f / 6.0f, true},
        {"yoyo, even count ends at the start", 2, LoopType::Yoyo, 12, 0.0f, false},
        {"yoyo, odd count ends at the end", 3, LoopType::Yoyo, 18, 1.0f, false},
        {"infinite restart keeps going", -1, LoopType::Restart, 301, 1.0f / 6.0f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestWorld t;
        float value = -1.0f;
        int completions = 0;
        Tween tween = Linear01(value, 0.2f).SetLoops(c.loops, c.type).OnComplete([&] { ++completions; });
        t.Step(c.frames);
        EXPECT_NEAR(value, c.value, 1e-3f);
        EXPECT_EQ(tween.IsActive(), c.active);
        // Completion is reported once for the whole tween, not once per loop: the three-loop cases
        // expect 1, and a tween still playing expects 0.
        EXPECT_EQ(completions, c.active ? 0 : 1);
    }
}

TEST(Tween, KillStopsWhereItIsOrJumpsToTheEnd) {
    for (bool complete : {false, true}) {
        SCOPED_TRACE(complete);
        TestWorld t;
        float value = 0.0f;
        int updates = 0;
        int completions = 0;
        Tween tween = Linear01(value, 1.0f).OnUpdate([&] { ++updates; }).OnComplete([&] { ++completions; });
        t.Step(15);
        // Half of the 1 s has played. Kill(false) leaves the value at 0.5 and reports no
        // completion; Kill(true) writes the end value and calls OnComplete inside the call, with
        // no step needed.
        tween.Kill(complete);
        EXPECT_FALSE(tween.IsActive());
        EXPECT_EQ(tween.IsComplete(), complete);
        EXPECT_EQ(completions, complete ? 1 : 0);
        EXPECT_NEAR(value, complete ? 1.0f : 0.5f, 1e-4f);
        // Counted after the kill, so the check below covers only later frames, whether or not the
        // kill itself reports an update.
        int updatesAfterKill = updates;
        tween.Kill(true);  // an ended tween stays ended
        t.Step(30);
        EXPECT_EQ(updates, updatesAfterKill);
        EXPECT_EQ(completions, complete ? 1 : 0);
    }
}

TEST(Tween, DestroyedTargetKillsWithoutCompletionAndWritesNothingMore) {
    struct Case {
        const char* name;
        bool linkByHand;
    };
    for (const Case& c : {Case{"transform factory", false}, Case{"SetLink", true}}) {
        SCOPED_TRACE(c.name);
        TestWorld t;
        GameObject* target = t.Create("Target");
        int writes = 0;
        int completions = 0;
        // SetLink ties a plain value tween to the object, while the MoveX factory makes that link
        // by itself. Writes are counted in the setter for the first and through OnUpdate for the
        // second, once a frame in both.
        Tween tween = c.linkByHand
                          ? Tweens::To([] { return 0.0f; }, [&](float) { ++writes; }, 1.0f, 1.0f).SetLink(target)
                          : Tweens::MoveX(target->GetTransform(), 5.0f, 1.0f).OnUpdate([&] { ++writes; });
        tween.OnComplete([&] { ++completions; });
        t.Step(5);
        EXPECT_EQ(writes, 5);
        t.world.Destroy(target);
        EXPECT_FALSE(tween.IsActive());  // destroy-pending already counts
        // Asking for completion is no way round the dead target: no end value is written and
        // OnComplete stays silent.
        tween.Kill(true);
        // 45 frames in all, well past the 30 the tween would have needed.
        t.Step(40);
        EXPECT_EQ(writes, 5);
        EXPECT_EQ(completions, 0);
        EXPECT_FALSE(tween.IsComplete());
    }
}

TEST(Tween, CallbacksMayStartAndKillTweensDuringTheUpdate) {
    TestWorld t;
    float a = 0.0f;
    float b = -1.0f;
    float c = -1.0f;
    Tween second;
    Tween victim;
    Tween first = Linear01(a, 0.1f).OnComplete([&] { second = Linear01(b, 0.1f); });
    // The victim handle is still empty when this callback is set; it is captured by reference and
    // filled before the first step. The first tween was made earlier and is advanced earlier, so
    // its update in frame 1 kills the victim before the victim's turn.
    first.OnUpdate([&] { victim.Kill(); });
    victim = Linear01(c, 1.0f);
    t.Step(3);  // the first completes in frame 3 and starts the second
    EXPECT_TRUE(first.IsComplete());
    EXPECT_EQ(c, -1.0f);           // killed before its first update
    EXPECT_EQ(b, -1.0f);           // made during frame 3, first advanced in frame 4
    t.Step(1);
    // One frame of a 0.1 s tween is a third of the way.
    EXPECT_NEAR(b, 1.0f / 3.0f, 1e-4f);
    t.Step(2);
    EXPECT_TRUE(second.IsComplete());
}

TEST(Tween, RoutineAwaitsItsEnd) {
    struct Case {
        const char* name;
        bool killAfterFiveFrames;
        int resumeFrame;  // completion is seen in the routine phase after the tween phase
    };
    for (const Case& c : {Case{"completed", false, 16}, Case{"killed", true, 6}}) {
        SCOPED_TRACE(c.name);
        TestWorld t;
        float value = 0.0f;
        Tween tween = Linear01(value, 0.5f);
        int64_t resumedAt = -1;
        // The lambda captures nothing, as a coroutine can outlive its closure. The tween handle is
        // copied into the coroutine's frame, but the frame count is written through a reference,
        // so that variable must outlive the routine.
        auto wait = [](Tween w, int64_t& at) -> Routine {
            co_await w;
            at = Time::FrameCount();
        };
        RoutineHandle h = t.world.Routines().Start(wait(tween, resumedAt));
        t.Step(5);
        // Killing without completing must wake the routine too. It happens between steps 5 and 6,
        // so the wait ends in frame 6; the tween that plays out ends in frame 15 and the routine
        // goes on in frame 16.
        if (c.killAfterFiveFrames) tween.Kill();
        t.Step(20);
        EXPECT_EQ(resumedAt, c.resumeFrame);
        // An ended tween continues at once.
        int64_t atOnce = -1;
        RoutineHandle again = t.world.Routines().Start(wait(tween, atOnce));
        // No step lies between the start and this check, so the routine must have run through its
        // await inside Start.
        EXPECT_EQ(atOnce, Time::FrameCount());
    }
}

TEST(Tween, HandlesWorkBeforeTheFirstUpdateAndAfterTheEnd) {
    TestWorld t;
    float made = -1.0f;
    float plain = 0.0f;
    Tween inner;
    Tween outer = Linear01(plain, 0.1f).OnComplete([&] {
        // Made while the runner is updating, in frame 3, and configured through the handle at
        // once.
        inner = Linear01(made, 1.0f).SetEase(Ease::OutQuad);
        inner.SetDelay(0.0f).SetLoops(1);
        EXPECT_TRUE(inner.IsActive());
        EXPECT_FLOAT_EQ(inner.Elapsed(), 0.0f);
    });
    t.Step(3);
    // An assert, because everything below works through this handle, which is empty if the
    // callback never ran.
    ASSERT_TRUE(inner.IsValid());
    EXPECT_EQ(t.world.Tweens().Count(), 1u);
    inner.SetEase(Ease::Linear);  // set before its first update, after the frame it was made in
    t.Step(3);
    // Three frames of 1 s are 0.1 under the linear ease; the OutQuad set at first would have given
    // 0.19.
    EXPECT_NEAR(made, 0.1f, 1e-4f);
    inner.Kill(true);
    EXPECT_FLOAT_EQ(made, 1.0f);
    EXPECT_TRUE(inner.IsComplete());
    t.Step(1);
    EXPECT_EQ(t.world.Tweens().Count(), 0u);
    // The jump to the end value does not move the clock: elapsed time stays at the 3 frames that
    // were played.
    EXPECT_NEAR(inner.Elapsed(), 0.1f, 1e-4f);  // read from the ended tween
    EXPECT_FALSE(inner.IsActive());
}

// Transform tweens started on different frames, some killed on the way, so the runner's list
// grows and closes up under them while they play.
TEST(Tween, TransformTweensReachTheirEndsWhileTheListMoves) {
    TestWorld t;
    std::vector<Transform*> targets;
    std::vector<Tween> tweens;
    for (int i = 0; i < 60; ++i) {
        GameObject* o = t.Create("T" + std::to_string(i));
        targets.push_back(&o->GetTransform());
        if (i % 3 == 0) tweens.push_back(Tweens::LocalMoveX(o->GetTransform(), static_cast<float>(i), 0.2f));
        else tweens.push_back(Tweens::Move(o->GetTransform(), glm::vec3(static_cast<float>(i), 1.0f, 2.0f), 0.2f));
        // After each batch of ten, one tween made in that batch is killed before its first update
        // and one frame is played. A tween lasts 6 frames, so early batches finish while later
        // ones are being added.
        if (i % 10 == 9) {
            tweens[static_cast<size_t>(i - 5)].Kill();
            t.Step(1);
        }
    }
    // The last batch has played 1 of its 6 frames, so ten more are enough for all.
    t.Step(10);
    for (int i = 0; i < 60; ++i) {
        SCOPED_TRACE(i);
        const glm::vec3 p = targets[static_cast<size_t>(i)]->Position();
        // i - 5 for i = 9, 19 and so on gives 4, 14 and so on: the killed ones.
        if (i % 10 == 4) {
            EXPECT_FALSE(tweens[static_cast<size_t>(i)].IsComplete());
            continue;
        }
        EXPECT_TRUE(tweens[static_cast<size_t>(i)].IsComplete());
        EXPECT_FLOAT_EQ(p.x, static_cast<float>(i));
        // Every third tween moves x alone, so only the others have a z to reach.
        if (i % 3 != 0) EXPECT_FLOAT_EQ(p.z, 2.0f);
    }
    EXPECT_EQ(t.world.Tweens().Count(), 0u);
}
