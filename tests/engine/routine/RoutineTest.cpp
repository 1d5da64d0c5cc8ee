// Routine timing at 1/30 s frames, ownership, disposal and failures.
#include <gtest/gtest.h>

#include "engine/core/Transform.h"
#include "engine/routine/RoutineRunner.h"
#include "engine/testing/TestWorld.h"

using namespace engine;
using engine::testing::TestWorld;

namespace {
// Runs small coroutines in a TestWorld, steps it frame by frame and checks when they resume or
// that they end early. A routine is handed to the world's runner or to a component that owns it,
// runs at once up to its first real wait and goes on during later steps. Several tests share the
// helper that writes the frame number of its resumption through a pointer, so a mark of -1 means
// it has not resumed. The marked int has to outlive the routine.
Routine WaitThenMark(float seconds, int* mark) {
    co_await WaitSeconds(seconds);
    *mark = static_cast<int>(Time::FrameCount());
}

// Frames run after the start until the routine resumes.
int FramesUntilResume(TestWorld& t, float seconds) {
    int resumedAt = -1;
    int64_t start = Time::FrameCount();
    t.world.Routines().Start(WaitThenMark(seconds, &resumedAt));
    // The limit of 100 frames turns a routine that does not resume into a result of -1 instead of
    // an endless loop.
    for (int i = 0; i < 100 && resumedAt < 0; ++i) t.Step();
    return resumedAt < 0 ? -1 : static_cast<int>(resumedAt - start);
}
}  // namespace

TEST(Routine, WaitSecondsResumesOnTheExpectedFrame) {
    struct Case { float seconds; int frames; };
    // A wait ends on the first frame at or past its time: 0.04 s is longer than one frame of 0.033
    // s and so takes two. Zero and negative times still wait for one frame.
    const Case cases[] = {{0.5f, 15}, {0.2f, 6}, {1.0f / 30.0f, 1}, {0.0f, 1}, {-1.0f, 1}, {0.04f, 2}};
    for (const Case& c : cases) {
        TestWorld t;
        t.Step();  // a frame in, like a routine started from Update
        EXPECT_EQ(FramesUntilResume(t, c.seconds), c.frames) << c.seconds;
    }
}

TEST(Routine, FirstStepRunsAtOnceAndFinishedRoutinesContinueAtOnce) {
    TestWorld t;
    std::vector<int> steps;
    auto inner = [&]() -> Routine {
        steps.push_back(1);
        co_return;
    };
    auto outer = [&]() -> Routine {
        steps.push_back(0);
        co_await inner();             // already finished: no frame passes
        co_await WaitUntil([] { return true; });  // already true: no frame passes
        steps.push_back(2);
        co_await NextFrame();
        steps.push_back(3);
    };
    t.world.Routines().Start(outer());
    // Checked before any step, so these entries all come from Start itself.
    EXPECT_EQ(steps, (std::vector<int>{0, 1, 2}));
    t.Step();
    EXPECT_EQ(steps, (std::vector<int>{0, 1, 2, 3}));
}

TEST(Routine, TimeScaleZeroFreezesScaledWaitsButNotRealOnes) {
    TestWorld t;
    int scaled = -1, real = -1;
    auto realWait = [&]() -> Routine {
        co_await WaitRealSeconds(0.1f);
        real = 1;
    };
    t.world.Routines().Start(WaitThenMark(0.1f, &scaled));
    t.world.Routines().Start(realWait());
    // Set after both waits have begun, so it acts on waits already under way. Ten frames would be
    // enough for 0.1 s at normal speed.
    Time::SetTimeScale(0.0f);
    t.Step(10);
    EXPECT_EQ(scaled, -1);
    EXPECT_EQ(real, 1);
    Time::SetTimeScale(1.0f);
    t.Step(3);
    EXPECT_GT(scaled, 0);
}

TEST(Routine, OwnerDestroyedEndsItWithoutResuming) {
    TestWorld t;
    GameObject* owner = t.Create("Owner");
    auto* c = owner->AddComponent<Component>();
    int mark = -1;
    RoutineHandle h = c->StartRoutine(WaitThenMark(0.1f, &mark));
    EXPECT_TRUE(h.IsRunning());
    t.world.Destroy(owner);
    // The handle reports the end right after Destroy, before the step that removes the object.
    EXPECT_FALSE(h.IsRunning());
    t.Step(10);
    EXPECT_EQ(mark, -1);
    EXPECT_EQ(t.world.Routines().Count(), 0u);
}

TEST(Routine, DisposeAndScopedHandlesEndFreeRoutines) {
    TestWorld t;
    int a = -1, b = -1;
    RoutineHandle h = t.world.Routines().Start(WaitThenMark(0.1f, &a));
    h.Dispose();
    // A second Dispose on the same handle has to do nothing.
    h.Dispose();
    { ScopedRoutine scoped = t.world.Routines().Start(WaitThenMark(0.1f, &b)); }
    t.Step(10);
    EXPECT_EQ(a, -1);
    EXPECT_EQ(b, -1);
}

TEST(Routine, ExceptionEndsOnlyThatRoutineAndIsLogged) {
    TestWorld t;
    int other = -1;
    bool caught = false;
    auto failing = []() -> Routine {
        // Waiting first makes the exception come out during a step and not inside Start.
        co_await NextFrame();
        throw std::runtime_error("boom");
    };
    auto catching = [&]() -> Routine {
        try {
            co_await failing();
        } catch (const std::runtime_error&) {
            caught = true;
        }
    };
    t.world.Routines().Start(failing());
    t.world.Routines().Start(catching());
    t.world.Routines().Start(WaitThenMark(0.1f, &other));
    t.Step(5);
    EXPECT_TRUE(t.log.Contains(LogLevel::Error, "boom"));
    EXPECT_TRUE(caught);  // an awaited routine's exception reaches its awaiter
    // The failure in the same runner did not stop this unrelated routine.
    EXPECT_GT(other, 0);
}

TEST(Routine, ScaledWaitFollowsATimeScaleChangedWhileItWaits) {
    TestWorld t;
    int mark = -1;
    const int64_t start = Time::FrameCount();
    t.world.Routines().Start(WaitThenMark(0.5f, &mark));
    t.Step(5);  // 1/6 s of the half second
    Time::SetTimeScale(0.5f);
    // The first 5 frames cover 1/6 s, which leaves 1/3 s. At half speed a frame counts for 1/60 s,
    // so 20 more are needed and the routine resumes on frame 25.
    t.Step(19);  // 19/60 s more: still short of it
    EXPECT_EQ(mark, -1);
    t.Step(1);
    Time::SetTimeScale(1.0f);
    EXPECT_EQ(mark, static_cast<int>(start + 25));
}

// A routine's locals go when it ends: an owner's destroy frees them in that frame's destroy phase,
// whether the routine was waiting on time or its owner was already going when it started.
TEST(Routine, EndedRoutinesFreeTheirFramesInTheFrameTheyEnd) {
    struct Flag {
        bool* freed;
        ~Flag() { *freed = true; }
    };
    auto holding = [](bool* freed) -> Routine {
        Flag flag{freed};
        // The loop does not end by itself, so the flag is set only when the routine's frame is
        // destroyed from outside.
        for (;;) co_await WaitSeconds(3600.0f);
    };
    TestWorld t;
    GameObject* owner = t.Create("Owner");
    auto* c = owner->AddComponent<Component>();
    bool waitingFreed = false, lateFreed = false, disposedFreed = false;
    c->StartRoutine(holding(&waitingFreed));
    RoutineHandle free = t.world.Routines().Start(holding(&disposedFreed));
    t.Step();
    t.world.Destroy(owner);
    c->StartRoutine(holding(&lateFreed));
    free.Dispose();
    // Destroy and Dispose only end the routines. Their locals live on and the runner still counts
    // three until the next step clears them.
    EXPECT_FALSE(waitingFreed || lateFreed || disposedFreed);
    EXPECT_EQ(t.world.Routines().Count(), 3u);
    t.Step();
    EXPECT_TRUE(waitingFreed && lateFreed && disposedFreed);
    EXPECT_EQ(t.world.Routines().Count(), 0u);
}
