// What each kind of tween writes: end values, one-axis moves, rotation modes and paths.
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/GameObject.h"
#include "engine/core/MathUtil.h"
#include "engine/core/Transform.h"
#include "engine/testing/TestWorld.h"
#include "engine/tween/CatmullRomPath.h"
#include "engine/tween/Tweens.h"

using namespace engine;
using engine::testing::TestWorld;

namespace {
// Starts tweens in a new TestWorld, steps it in 1/30 s frames and compares what they wrote with
// the expected value, at the end or part of the way. The first test goes through a table in which
// each kind of tween has one function to start it and one to check it. The others look at single
// rules of moves, turns and paths, and one samples a Catmull-Rom path directly, without a world.
void ExpectNear(const glm::vec3& actual, const glm::vec3& expected, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}
}  // namespace

TEST(TweenFactory, EndValueOfEachKind) {
    struct Values {
        float f = 0.0f;
        int i = 0;
        // Starts outside the tween's range of 0 to 7, so a value from the callback cannot be
        // mistaken for the initial one.
        int lastReported = -1;
        glm::vec2 v2{0.0f};
        glm::vec3 v3{0.0f};
        glm::vec4 v4{0.0f};
    };
    struct Case {
        const char* name;
        // Starters for plain values capture the Values object by reference in their getters and
        // setters, while the others work on the Transform.
        std::function<Tween(Transform&, Values&)> start;
        std::function<void(const Transform&, const Values&)> check;
    };
    const glm::vec3 target(1.0f, 2.0f, 3.0f);
    const Case cases[] = {
        {"float", [](Transform&, Values& v) { return Tweens::To([&v] { return v.f; }, [&v](float x) { v.f = x; }, 2.5f, 0.5f); },
         [](const Transform&, const Values& v) { EXPECT_FLOAT_EQ(v.f, 2.5f); }},
        {"int", [](Transform&, Values& v) { return Tweens::Int(0, 7, 0.6f, [&v](int x) { v.lastReported = x; }); },
         [](const Transform&, const Values& v) { EXPECT_EQ(v.lastReported, 7); }},
        {"int getter", [](Transform&, Values& v) { return Tweens::To([&v] { return v.i; }, [&v](int x) { v.i = x; }, -4, 0.5f); },
         [](const Transform&, const Values& v) { EXPECT_EQ(v.i, -4); }},
        {"vec2", [](Transform&, Values& v) { return Tweens::To([&v] { return v.v2; }, [&v](glm::vec2 x) { v.v2 = x; }, glm::vec2(1, -1), 0.5f); },
         [](const Transform&, const Values& v) { EXPECT_EQ(v.v2, glm::vec2(1, -1)); }},
        {"vec4 colour", [](Transform&, Values& v) { return Tweens::To([&v] { return v.v4; }, [&v](glm::vec4 x) { v.v4 = x; }, glm::vec4(0.3f, 0.3f, 0.8f, 1), 0.5f); },
         [](const Transform&, const Values& v) { EXPECT_EQ(v.v4, glm::vec4(0.3f, 0.3f, 0.8f, 1)); }},
        {"move", [&](Transform& t, Values&) { return Tweens::Move(t, target, 0.5f); },
         [&](const Transform& t, const Values&) { ExpectNear(t.Position(), target); }},
        {"local move", [&](Transform& t, Values&) { return Tweens::LocalMove(t, target, 0.5f); },
         [&](const Transform& t, const Values&) { ExpectNear(t.LocalPosition(), target); }},
        {"world y", [](Transform& t, Values&) { return Tweens::MoveY(t, 3.0f, 0.5f); },
         [](const Transform& t, const Values&) { ExpectNear(t.Position(), glm::vec3(10, 3, 0)); }},
        {"local z", [](Transform& t, Values&) { return Tweens::LocalMoveZ(t, -1.5f, 0.3f); },
         [](const Transform& t, const Values&) { ExpectNear(t.LocalPosition(), glm::vec3(0, 0, -1.5f)); }},
        {"rotate", [](Transform& t, Values&) { return Tweens::Rotate(t, glm::vec3(0, 90, 0), 0.5f); },
         [](const Transform& t, const Values&) { ExpectNear(t.Forward(), glm::vec3(1, 0, 0)); }},
        {"local rotate", [](Transform& t, Values&) { return Tweens::LocalRotate(t, glm::vec3(0, 45, 0), 0.3f); },
         [](const Transform& t, const Values&) { EXPECT_NEAR(t.LocalEulerAngles().y, 45.0f, 1e-2f); }},
        {"uniform scale", [](Transform& t, Values&) { return Tweens::Scale(t, 0.9f, 0.2f); },
         [](const Transform& t, const Values&) { ExpectNear(t.LocalScale(), glm::vec3(0.9f)); }},
        {"vertical scale", [](Transform& t, Values&) { return Tweens::ScaleY(t, 0.0f, 0.3f); },
         [](const Transform& t, const Values&) { ExpectNear(t.LocalScale(), glm::vec3(1, 0, 1)); }},
        {"path", [](Transform& t, Values&) { return Tweens::Path(t, {{0, 0, 5}, {5, 0, 5}}, 0.5f); },
         [](const Transform& t, const Values&) { ExpectNear(t.Position(), glm::vec3(5, 0, 5)); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestWorld t;
        // The parent offsets world from local, so a world tween and a local one differ.
        GameObject* parent = t.Create("Parent");
        parent->GetTransform().SetPosition(glm::vec3(10, 0, 0));
        Transform& transform = t.Create("Target", &parent->GetTransform())->GetTransform();
        // The running tween holds references to this object, so it has to stay in place until the
        // steps are done.
        Values values;
        Tween tween = c.start(transform, values);
        // Longer than the longest duration in the table, 0.6 s, so one wait suits all the cases.
        t.StepSeconds(0.7f);
        EXPECT_TRUE(tween.IsComplete());
        c.check(transform, values);
    }
}

TEST(TweenFactory, OneAxisMoveLeavesTheOtherAxes) {
    TestWorld t;
    Transform& transform = t.Create("Item")->GetTransform();
    transform.SetPosition(glm::vec3(1, 2, 3));
    Tween tween = Tweens::MoveX(transform, -6.5f, 0.5f).SetEase(Ease::InOutQuad);
    t.Step(5);
    // Reads x back and writes it unchanged, so the running tween is disturbed on y and z only.
    transform.SetPosition(glm::vec3(transform.Position().x, 7, 8));  // someone else moves y and z
    t.Step(10);
    // The 5 and 10 frames make up the whole 0.5 s. A tween that wrote full positions would have
    // brought back y = 2 and z = 3.
    ExpectNear(transform.Position(), glm::vec3(-6.5f, 7, 8));
}

TEST(TweenFactory, RotateModeChoosesTheWay) {
    struct Case {
        RotateMode mode;
        float midYaw;  // half way from 350 to 10
    };
    // Fast takes the short way: 20 degrees up through 360, so the middle is 0. FastBeyond360
    // follows the plain difference of 10 - 350 = -340, and half of that from 350 is 180.
    for (const Case& c : {Case{RotateMode::Fast, 0.0f}, Case{RotateMode::FastBeyond360, 180.0f}}) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        TestWorld t;
        Transform& transform = t.Create("Panel")->GetTransform();
        transform.SetEulerAngles(glm::vec3(0, 350, 0));
        // Linear easing makes half of the time half of the angle.
        Tween tween = Tweens::Rotate(transform, glm::vec3(0, 10, 0), 1.0f, c.mode).SetEase(Ease::Linear);
        t.Step(15);
        // Compared as a difference round the circle, because a yaw near 0 may just as well read as
        // 359.99.
        EXPECT_NEAR(Math::DeltaAngle(c.midYaw, transform.EulerAngles().y), 0.0f, 0.05f);
        t.Step(15);
        EXPECT_NEAR(Math::DeltaAngle(10.0f, transform.EulerAngles().y), 0.0f, 0.05f);
    }
}

TEST(TweenFactory, WholeDifferenceSpinsBeyondAFullTurn) {
    TestWorld t;
    Transform& transform = t.Create("Item")->GetTransform();
    Tween spin = Tweens::Rotate(transform, glm::vec3(0, 719, 0), 1.0f, RotateMode::FastBeyond360)
                     .SetEase(Ease::Linear)
                     .SetLoops(-1);
    t.Step(15);  // half of 719 degrees
    EXPECT_NEAR(Math::DeltaAngle(359.5f, transform.EulerAngles().y), 0.0f, 0.05f);
    // The 30 frames are one whole loop of 1 s, so the tween stands at its middle again.
    t.Step(30);  // a restart later, at the same point again
    EXPECT_NEAR(Math::DeltaAngle(359.5f, transform.EulerAngles().y), 0.0f, 0.05f);
    // A loop count of -1 goes on without end, so the tween is still active after one and a half
    // rounds.
    EXPECT_TRUE(spin.IsActive());
}

TEST(TweenFactory, CatmullRomPathPassesThroughItsPoints) {
    // The second and third points are the same on purpose: a stretch of no length must not break
    // the curve or its measured length.
    const std::vector<glm::vec3> points{{0, 0, 0}, {0, 0, 5}, {0, 0, 5}, {5, 2, 5}, {5, 0, 10}};
    CatmullRomPath path(points, 10);
    // A curve through the points cannot be shorter than the straight lines between them. The
    // doubled point adds nothing, so three distances are enough, less a little for rounding.
    EXPECT_GT(path.Length(), 5.0f + glm::distance(points[2], points[3]) + glm::distance(points[3], points[4]) - 1e-3f);
    ExpectNear(path.PointAt(0.0f), points.front());
    ExpectNear(path.PointAt(1.0f), points.back());
    for (const glm::vec3& p : points) {
        float nearest = 1e9f;
        // The straight lines add up to about 15.8, so 2000 steps are roughly 0.008 apart if they
        // are spread evenly. A point that lies on the path then has a sample well within the 0.02
        // allowed below.
        for (int i = 0; i <= 2000; ++i) nearest = std::min(nearest, glm::distance(path.PointAt(i / 2000.0f), p));
        EXPECT_LT(nearest, 0.02f);
    }
}

TEST(TweenFactory, PathLooksAheadAlongTheWay) {
    TestWorld t;
    Transform& walker = t.Create("Walker")->GetTransform();
    // The list holds only the points to reach; the walk sets out from the walker's own position,
    // here the origin. That makes a stretch along +z followed by one along +x.
    Tween walk = Tweens::Path(walker, {{0, 0, 5}, {5, 0, 5}}, 2.2f).SetEase(Ease::Linear).SetLookAt(0.05f);
    // The walk takes 66 frames. Frame 3 is near the start, frame 63 lies beyond the corner, and
    // frame 73 is past the end.
    t.Step(3);
    EXPECT_GT(walker.Forward().z, 0.9f);  // heading for the first point
    t.Step(60);
    EXPECT_GT(walker.Forward().x, 0.9f);  // on the last stretch, heading along +x
    t.Step(10);
    EXPECT_TRUE(walk.IsComplete());
    ExpectNear(walker.Position(), glm::vec3(5, 0, 5));
}
