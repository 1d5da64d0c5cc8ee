// The movement model of every character and the Move state's turns and steering.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/Transform.h"
#include "engine/input/InputSystem.h"
#include "engine/testing/TestWorld.h"
#include "game/characters/AnimationCharacter.h"
#include "game/characters/CharacterStateMove.h"
#include "game/core/DebugManager.h"
#include "game/input/InputManager.h"

using namespace engine;
using engine::testing::TestWorld;
using game::AnimationCharacter;
using game::EnumCharacterState;

namespace {

// A character that keeps the velocities it is given and has a Move state.
struct Walker : AnimationCharacter {
    std::vector<glm::vec3> velocities;
    // Records the velocity and does not pass it on, so a test can read the latest one with
    // velocities.back().
    void SetVelocity(const glm::vec3& v) override { velocities.push_back(v); }
    // The machine gets its owner through Init before the state is added, and the state keeps to
    // that machine through the reference it is built with. No state is entered here; a test does
    // that with Change.
    void MakeMoveState() {
        stateMachine = std::make_unique<game::CharacterStateMachine>();
        stateMachine->Init(*this);
        stateMachine->AddState(EnumCharacterState::Move, std::make_unique<game::CharacterStateMove>(*stateMachine));
    }
};

// A bare walker with known movement values, without prefab, floor or animations, so speeds and
// directions can be checked exactly.
class Movement : public ::testing::Test {
protected:
    Movement() {
        walker = t.Create("Walker")->AddComponent<Walker>();
        // The tests count on a start direction of +z, a speed of 4 between a floor of 2 and a
        // ceiling of 5, an acceleration of 2 and a brake of 1.
        walker->param = {{0, 0, 1}, 2.0f, 4.0f, 2.0f, 5.0f, 1.0f};
    }
    // The input type sits in a singleton that outlives the test, so it is put back here, where it
    // also happens after a failed assertion.
    ~Movement() override { game::DebugManager::Instance().GameInputType = game::GameInputType::OneButton; }
    void ExpectVec(glm::vec3 actual, glm::vec3 expected, const char* note) {
        EXPECT_NEAR(actual.x, expected.x, 1e-4f) << note;
        EXPECT_NEAR(actual.y, expected.y, 1e-4f) << note;
        EXPECT_NEAR(actual.z, expected.z, 1e-4f) << note;
    }
    TestWorld t;
    Walker* walker = nullptr;
};

}  // namespace

TEST_F(Movement, ATurnTurnsRightAndPaysOneBrakeNeverBelowTheFloor) {
    walker->MakeMoveState();
    walker->StateMachine()->Change(EnumCharacterState::Move);  // entry: same way, one brake: 3
    int turns = 0;
    walker->OnTurn = [&] { ++turns; };
    // Entering the state has already cost one brake, so the speed is set back to 4 to make the
    // next turn's cost readable: 4 - 1 = 3.
    walker->param.speed = 4.0f;
    game::InputManager& input = game::InputManager::Instance();
    input.onTurn.Invoke();
    ExpectVec(walker->param.dir, {1, 0, 0}, "(0, 0, 1) turned right");
    EXPECT_FLOAT_EQ(walker->param.speed, 3.0f);
    ExpectVec(walker->velocities.back(), {3, 0, 0}, "velocity");
    EXPECT_EQ(turns, 1);
    // Three more right turns close the circle: (1, 0, 0), (0, 0, -1), (-1, 0, 0), (0, 0, 1).
    for (int i = 0; i < 3; ++i) input.onTurn.Invoke();
    ExpectVec(walker->param.dir, {0, 0, 1}, "four turns");
    EXPECT_FLOAT_EQ(walker->param.speed, 2.0f);  // 2, then held at minSpeed
    EXPECT_EQ(turns, 4);
    walker->SetActivateTurn(false);
    input.onTurn.Invoke();
    ExpectVec(walker->param.dir, {0, 0, 1}, "turning off");
    EXPECT_EQ(turns, 4);
}

TEST_F(Movement, SpeedUpAddMaxSpeedAndTheBrakeTable) {
    struct Case { float speed, maxSpeed, expected; };
    // With an acceleration of 2 over 0.1 s the gain is 0.2: 1 becomes 1.2, 4.9 would become 5.1
    // and is cut to 5, and a speed of 6 already above the ceiling is pulled down to 5.
    for (Case c : {Case{1, 5, 1.2f}, Case{6, 5, 5}, Case{4.9f, 5, 5}}) {
        walker->param.accel = 2.0f;
        walker->param.speed = c.speed;
        walker->param.maxSpeed = c.maxSpeed;
        walker->SpeedUp(0.1f);
        EXPECT_FLOAT_EQ(walker->param.speed, c.expected) << c.speed;
        ExpectVec(walker->velocities.back(), {0, 0, c.expected}, "speed-up velocity");
    }
    walker->param.maxSpeed = 18.0f;
    // 18 + 5 would be 23, but the ceiling itself stops at 20. The current speed jumps to the new
    // ceiling at once, without accelerating up to it.
    walker->AddMaxSpeed(5.0f);
    EXPECT_FLOAT_EQ(walker->param.maxSpeed, 20.0f);
    EXPECT_FLOAT_EQ(walker->param.speed, 20.0f);
    walker->AddMaxSpeed(5.0f);
    EXPECT_FLOAT_EQ(walker->param.maxSpeed, 20.0f);
    // A direction too short to normalise gives no velocity; the stored one is kept unscaled.
    walker->param.speed = 3.0f;
    // The height of 5 does not count towards the direction, which leaves a length of 0.000001 on
    // the ground.
    walker->SetMoveDir({0, 5, 0.000001f});
    ExpectVec(walker->velocities.back(), {0, 0, 0}, "zero direction");
    walker->SetMoveDir({0, 0, 3});
    ExpectVec(walker->param.dir, {0, 0, 3}, "kept as given");
    EXPECT_FLOAT_EQ(walker->param.speed, 2.0f);
}

TEST_F(Movement, EveryPhysicsStepOfMoveAcceleratesAndTurnsTheModel) {
    GameObject* model = t.Create("Model", &walker->GetTransform());
    walker->baseModel = Handle<Transform>(&model->GetTransform());
    walker->MakeMoveState();
    // Starting at the floor means the brake on entry takes nothing off, so whatever is above 2
    // later comes from acceleration alone.
    walker->param.speed = 2.0f;
    walker->param.dir = {1, 0, 0};
    walker->StateMachine()->Change(EnumCharacterState::Move);  // speed 2 (held at the floor)
    t.Step(3);  // about 0.1 s of steps of 0.02 s at 2 m/s^2: 0.04 m/s a step
    // Turns the gained speed back into a number of physics steps. A whole number shows that each
    // step added its 0.04 once; 0.1 s holds about five steps, and four are enough here.
    const float steps = (walker->param.speed - 2.0f) / 0.04f;
    EXPECT_NEAR(steps, std::round(steps), 1e-3f);
    EXPECT_GE(steps, 3.999f);
    // The model turns 0.3 of the way each step towards +x (a yaw of 90).
    const glm::vec3 forward = model->GetTransform().Forward();
    // After four steps 0.7^4 = 0.24 of the turn is left, a yaw of about 68 degrees and a forward x
    // of 0.93. A single step would give just 27 degrees and 0.45, while a model turned at once
    // would exceed the upper limit.
    EXPECT_GT(forward.x, 0.8f);
    EXPECT_LT(forward.x, 0.999f);
    // Two more seconds at 2 m/s^2 would pass 5, so the speed ends on the ceiling.
    t.Step(60);
    ExpectVec(model->GetTransform().Forward(), {1, 0, 0}, "model turned");
    EXPECT_FLOAT_EQ(walker->param.speed, 5.0f);
}

TEST_F(Movement, StickSteersByTheCameraAndNotWithoutOne) {
    walker->MakeMoveState();
    walker->StateMachine()->Change(EnumCharacterState::Move);
    game::InputManager::Instance().Init();
    game::DebugManager::Instance().GameInputType = game::GameInputType::Stick;
    t.KeyDown("d");  // the move value (1, 0)
    t.Step();
    ExpectVec(walker->param.dir, {0, 0, 1}, "no main camera: no steering");
    GameObject* camera = t.Create("Camera");
    camera->tag = "MainCamera";
    t.Step();
    ExpectVec(walker->param.dir, {1, 0, 0}, "stick right with the camera along +z");
    // The old key is released before the next is pressed, so that two directions never mix in one
    // move value.
    t.KeyUp("d");
    t.KeyDown("a");
    t.Step();
    ExpectVec(walker->param.dir, {-1, 0, 0}, "stick left");
    t.KeyUp("a");
    camera->GetTransform().SetEulerAngles({0, 90, 0});  // looking along +x
    t.KeyDown("w");
    t.Step();
    ExpectVec(walker->param.dir, {1, 0, 0}, "stick up follows the camera");
    game::DebugManager::Instance().GameInputType = game::GameInputType::OneButton;
    t.KeyUp("w");
    // With the camera along +x, stick down would steer to -x, so an unchanged +x shows that the
    // key was ignored.
    t.KeyDown("s");
    t.Step();
    ExpectVec(walker->param.dir, {1, 0, 0}, "one-button ignores the stick");
    t.KeyUp("s");
}

TEST_F(Movement, AStickInsideItsDeadZoneSteersNothingAndAHeldOneBrakesEveryFrame) {
    walker->MakeMoveState();
    walker->StateMachine()->Change(EnumCharacterState::Move);
    game::InputManager::Instance().Init();
    game::DebugManager::Instance().GameInputType = game::GameInputType::Stick;
    t.Create("Camera")->tag = "MainCamera";  // looking along +z
    t.UseInput();
    InputSystem& input = InputSystem::Main();
    InputDevice* pad = input.AddDevice("Gamepad");
    InputControl& stick = *pad->Find("leftStick");
    walker->param.speed = 4.0f;
    input.QueueWrite(stick, {0.0f, 0.03f});  // squared length 0.0009
    t.Step();
    ExpectVec(walker->param.dir, {0, 0, 1}, "inside the dead zone");
    // The stick points up and the walker already heads for +z, so the direction alone would not
    // reveal steering; the missing brake does.
    EXPECT_GE(walker->param.speed, 4.0f);  // no brake paid
    input.QueueWrite(stick, {1.0f, 0.0f});
    t.Step(10);
    ExpectVec(walker->param.dir, {1, 0, 0}, "held right");
    // A frame of 1/30 s gains about 0.07 against a brake of 1, so the speed soon sits at the floor
    // of 2, plus at most a frame's gain.
    EXPECT_LT(walker->param.speed, 2.1f);  // a brake a frame outweighs a frame's speed-up
    input.QueueWrite(stick, {0.0f, 0.0f});
    // One second without braking gives back about 2 m/s, from 2 to nearly 4.
    t.Step(30);
    EXPECT_GT(walker->param.speed, 3.5f);
    input.RemoveDevice(pad->Id());
}
