// Camera shake: the envelope of an impulse and what a listener adds to the brain's view.
#include <gtest/gtest.h>

#include "engine/camera/CameraBrain.h"
#include "engine/camera/ImpulseListener.h"
#include "engine/camera/ImpulseSource.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/Transform.h"
#include "engine/testing/TestWorld.h"

using namespace engine;
using engine::testing::TestWorld;

// The three numbers are the lengths of the rise, the hold and the fall, so this impulse lasts 1 s.
// Age 0.75 is 0.25 s into a fall of 0.5 s, hence 0.5. Ages before the start and after the end give
// 0.
TEST(ImpulseEnvelope, RisesHoldsAndFalls) {
    const ImpulseEnvelope envelope{0.2f, 0.3f, 0.5f};
    const std::pair<float, float> cases[] = {{-0.1f, 0.0f}, {0.0f, 0.0f}, {0.1f, 0.5f}, {0.2f, 1.0f}, {0.5f, 1.0f},
                                             {0.75f, 0.5f}, {1.0f, 0.0f}, {2.0f, 0.0f}};
    for (auto [age, expected] : cases) EXPECT_NEAR(envelope.Value(age), expected, 1e-5f) << age;
    EXPECT_FLOAT_EQ(ImpulseEnvelope({0.0f, 0.1f, 0.0f}).Value(0.0f), 1.0f);  // no attack: full at once
}

TEST(Impulse, ListenerShakesTheBrainOutputOnScaledTimeUntilTheEnvelopeEnds) {
    TestWorld t;
    GameObject* cameraObject = t.Create("Main Camera");
    cameraObject->AddComponent<CameraBrain>();
    cameraObject->AddComponent<ImpulseListener>()->gain = 2.0f;
    GameObject* vcamObject = t.Create("Vcam");
    vcamObject->GetTransform().SetPosition({0, 1, 0});
    vcamObject->AddComponent<VirtualCamera>();
    auto* source = t.Create("Source")->AddComponent<ImpulseSource>();
    source->amplitude = 0.5f;
    source->direction = {0, 3, 0};  // only the way counts
    // With no frequency the push is steady instead of swinging, so the height follows the envelope
    // alone.
    source->frequency = 0.0f;
    source->envelope = {0.1f, 0.2f, 0.3f};
    t.Step();

    source->GenerateImpulse(1.0f);
    t.Step(3);  // 0.1 s: full strength
    // The direction is normalised, so its length of 3 adds nothing: gain 2 times amplitude 0.5
    // lifts the view by 1 above the virtual camera's y of 1.
    EXPECT_NEAR(cameraObject->GetTransform().Position().y, 1.0f + 2.0f * 0.5f, 1e-3f);
    Time::SetTimeScale(0.0f);
    t.Step(10);  // frozen
    // The offset is put on a fresh view each frame. If it were added to the last frame's result,
    // ten frozen frames would pile up.
    EXPECT_NEAR(cameraObject->GetTransform().Position().y, 2.0f, 1e-3f);
    Time::SetTimeScale(1.0f);
    t.Step(15);  // past 0.6 s
    EXPECT_NEAR(cameraObject->GetTransform().Position().y, 1.0f, 1e-5f);
    EXPECT_EQ(source->Displacement(), glm::vec3(0.0f));
}

// Both impulses start in the same frame and swing together, so their strengths add to 1.5. The
// period is 0.4 s, or 12 frames: frame 3 is the positive peak and frame 9 the negative one. The
// envelope holds full strength throughout, so only the oscillation changes the value.
TEST(Impulse, OscillatesAtItsFrequencyAndImpulsesAdd) {
    TestWorld t;
    auto* source = t.Create("Source")->AddComponent<ImpulseSource>();
    source->direction = {1, 0, 0};
    source->frequency = 2.5f;  // a quarter period is 0.1 s = 3 frames
    source->envelope = {0.0f, 1.0f, 0.0f};
    source->GenerateImpulse(1.0f);
    source->GenerateImpulse(0.5f);
    t.Step(3);
    EXPECT_NEAR(source->Displacement().x, 1.5f, 1e-3f);
    t.Step(6);
    EXPECT_NEAR(source->Displacement().x, -1.5f, 1e-3f);
}
