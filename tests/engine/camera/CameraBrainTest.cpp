// The brain's choice of virtual camera and its blends, virtual camera bodies and aims, target
// groups, and scene data for brains and post volumes.
#include <gtest/gtest.h>

#include "engine/assets/SceneBuilder.h"
#include "engine/camera/Camera.h"
#include "engine/camera/CameraBrain.h"
#include "engine/camera/PostVolume.h"
#include "engine/camera/TargetGroup.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/Transform.h"
#include "engine/testing/TestWorld.h"

using namespace engine;
using engine::testing::TestWorld;

namespace {
// Each test gets a world holding one object with a Camera and a CameraBrain. A test adds virtual
// cameras, steps the world and reads the result from the real camera's transform and lens. The raw
// pointers are borrowed: the objects live in the world `t`.
class Brain : public ::testing::Test {
protected:
    void SetUp() override {
        GameObject* object = t.Create("Main Camera");
        camera = object->AddComponent<Camera>();
        brain = object->AddComponent<CameraBrain>();
        // Linear over 1 s keeps expected values easy to work out. A step is 1/30 s, so 15 steps
        // into a blend is exactly halfway.
        brain->defaultBlend = {BlendStyle::Linear, 1.0f};
    }
    // Priority and lens are set after the component is added, so a test must step before it checks
    // the brain's choice. The order of calls matters too, because equal priorities are settled by
    // which camera was activated last.
    VirtualCamera* AddVcam(const std::string& name, glm::vec3 position, int priority, float fov = 60.0f) {
        GameObject* object = t.Create(name);
        object->GetTransform().SetPosition(position);
        auto* vcam = object->AddComponent<VirtualCamera>();
        vcam->priority = priority;
        vcam->lens.fieldOfView = fov;
        return vcam;
    }
    float CameraX() const { return camera->GetTransform().Position().x; }

    TestWorld t;
    Camera* camera = nullptr;
    CameraBrain* brain = nullptr;
};
}  // namespace

// The default blend lasts 1 s, yet the first camera shows at full strength after one step, since
// there is no earlier view to blend from.
TEST_F(Brain, HighestPriorityWinsAndTheFirstCameraCuts) {
    AddVcam("Low", {0, 0, 0}, 10);
    VirtualCamera* high = AddVcam("High", {5, 0, 0}, 20, 40.0f);
    t.Step();
    EXPECT_EQ(brain->ActiveVirtualCamera(), high);
    EXPECT_FALSE(brain->IsBlending());
    EXPECT_FLOAT_EQ(CameraX(), 5.0f);
    EXPECT_FLOAT_EQ(camera->fieldOfView, 40.0f);
}

TEST_F(Brain, TieGoesToTheMostRecentlyActivated) {
    // With a cut, the new choice shows in the same step. Under the fixture's linear blend, the
    // position would still be the outgoing camera's on the switch frame.
    brain->defaultBlend = {BlendStyle::Cut, 0.0f};
    VirtualCamera* a = AddVcam("A", {1, 0, 0}, 10);
    VirtualCamera* b = AddVcam("B", {2, 0, 0}, 10);
    t.Step();
    EXPECT_EQ(brain->ActiveVirtualCamera(), b);
    // Switching A off and on makes it the latest activated without touching its priority, so the
    // tie turns from B to A.
    a->GetGameObject().SetActive(false);
    a->GetGameObject().SetActive(true);
    t.Step();
    EXPECT_EQ(brain->ActiveVirtualCamera(), a);
    EXPECT_FLOAT_EQ(CameraX(), 1.0f);
    a->SetEnabled(false);  // a disabled camera is not live
    t.Step();
    EXPECT_EQ(brain->ActiveVirtualCamera(), b);
}

TEST_F(Brain, BlendsByTheDefaultCurveOverScaledTime) {
    // B stands at x 10 with a field of view of 40, A at 0 with 60, so a blend weight w gives x =
    // 10w and fov = 60 - 20w. For example, w = 0.104 gives 1.04 and 57.92.
    struct Case {
        BlendStyle style;
        float timeScale;
        int frames;
        float expectedX;
        float expectedFov;
    };
    const Case cases[] = {
        {BlendStyle::Linear, 1.0f, 0, 0.0f, 60.0f},       // the switch frame still shows the outgoing camera
        {BlendStyle::Linear, 1.0f, 15, 5.0f, 50.0f},      // half of 1 s
        {BlendStyle::Linear, 0.5f, 30, 5.0f, 50.0f},      // half of 1 s of scaled time
        {BlendStyle::EaseInOut, 1.0f, 15, 5.0f, 50.0f},   // symmetric at the middle
        {BlendStyle::EaseInOut, 1.0f, 6, 1.04f, 57.92f},  // 0.2 s: 3(0.04) - 2(0.008) = 0.104
        {BlendStyle::Linear, 1.0f, 30, 10.0f, 40.0f},
    };
    for (const Case& c : cases) {
        // Each case has a world of its own, so no blend or live camera carries over from the one
        // before. The fixture's world is not stepped here.
        TestWorld local;
        GameObject* object = local.Create("Main Camera");
        auto* cam = object->AddComponent<Camera>();
        auto* localBrain = object->AddComponent<CameraBrain>();
        localBrain->defaultBlend = {c.style, 1.0f};
        local.Create("A")->AddComponent<VirtualCamera>();
        // A has to be live before B exists. Otherwise B would be the brain's first camera and
        // would cut instead of blending.
        local.Step();
        GameObject* bObject = local.Create("B");
        bObject->GetTransform().SetPosition({10, 0, 0});
        auto* b = bObject->AddComponent<VirtualCamera>();
        b->priority = 20;
        b->lens.fieldOfView = 40.0f;
        // The time scale is global, not part of a world, so it is put back to 1 at the end of each
        // case. The EXPECT checks in between don't leave the loop, so the reset is reached even
        // when one fails.
        Time::SetTimeScale(c.timeScale);
        // The extra step is the one in which the brain switches to B, at blend weight zero. The
        // counted frames then move the blend on.
        local.Step(1 + c.frames);
        EXPECT_NEAR(object->GetTransform().Position().x, c.expectedX, 1e-3f) << c.frames << " frames";
        EXPECT_NEAR(cam->fieldOfView, c.expectedFov, 1e-2f) << c.frames << " frames";
        // Only the 30-frame case reaches x = 10, so the expected position also tells whether the
        // blend is over. The switch frame, still at x = 0, already counts as blending.
        EXPECT_EQ(localBrain->IsBlending(), c.expectedX < 10.0f);
        Time::SetTimeScale(1.0f);
    }
}

TEST_F(Brain, CustomBlendForAPairOverridesTheDefault) {
    // A pair is directed, from the outgoing camera to the incoming one. ANY_CAMERA stands for
    // whatever camera is outgoing, so B to C takes the 2 s blend, while B to A matches neither
    // entry.
    brain->customBlends = {{"A", "B", {BlendStyle::Cut, 0.0f}}, {CustomBlend::ANY_CAMERA, "C", {BlendStyle::Linear, 2.0f}}};
    EXPECT_EQ(brain->FindBlend("A", "B").style, BlendStyle::Cut);
    EXPECT_FLOAT_EQ(brain->FindBlend("B", "C").time, 2.0f);
    EXPECT_FLOAT_EQ(brain->FindBlend("B", "A").time, 1.0f);  // the default

    AddVcam("A", {0, 0, 0}, 10);
    t.Step();
    AddVcam("B", {10, 0, 0}, 20);
    t.Step();
    // A to B is a cut, so one step is enough to arrive. With the default blend x would still be 0
    // here.
    EXPECT_FLOAT_EQ(CameraX(), 10.0f);
    AddVcam("C", {20, 0, 0}, 30);
    // The wildcard entry applies: halfway from B at 10 to C at 20 is 15. The 1 s default would
    // already have arrived at 20.
    t.Step(1 + 30);  // 1 s of a 2 s linear blend
    EXPECT_NEAR(CameraX(), 15.0f, 1e-3f);
}

// The second blend runs from the mixed view at x = 5 to A at 0, so half its time gives 2.5.
// Starting from B's own place at 10 would give 5 and a visible jump at the interruption.
TEST_F(Brain, InterruptedBlendStartsFromWhereTheViewStands) {
    AddVcam("A", {0, 0, 0}, 10);
    t.Step();
    VirtualCamera* b = AddVcam("B", {10, 0, 0}, 20);
    t.Step(1 + 15);
    ASSERT_NEAR(CameraX(), 5.0f, 1e-3f);
    b->GetGameObject().SetActive(false);  // back to A, from the halfway view
    t.Step(1 + 15);
    EXPECT_NEAR(CameraX(), 2.5f, 1e-3f);
}

TEST_F(Brain, NoLiveCameraHoldsTheLastView) {
    VirtualCamera* a = AddVcam("A", {3, 0, 0}, 10);
    t.Step();
    t.world.Destroy(&a->GetGameObject());
    // Destruction is deferred to the end of a frame. The second step makes the brain run a whole
    // frame with no virtual camera left.
    t.Step(2);
    EXPECT_EQ(brain->ActiveVirtualCamera(), nullptr);
    EXPECT_FLOAT_EQ(CameraX(), 3.0f);
}

TEST_F(Brain, BodyFollowsWithDampingAndAimLooksAtTheTarget) {
    GameObject* target = t.Create("Target");
    VirtualCamera* vcam = AddVcam("Follow", {0, 0, 0}, 10);
    vcam->follow = &target->GetTransform();
    vcam->lookAt = &target->GetTransform();
    vcam->body.followOffset = {0, 2, -10};
    // Damping is a half-life in seconds for each axis, and zero follows at once. The target later
    // moves 8 along x only, so after 0.5 s the camera has covered half the way, to x = 4, and z
    // stays at -10.
    vcam->body.damping = {0.5f, 0.0f, 0.0f};
    t.Step();
    EXPECT_NEAR(CameraX(), 0.0f, 1e-4f);  // the first update snaps
    EXPECT_NEAR(camera->GetTransform().Position().z, -10.0f, 1e-4f);
    target->GetTransform().SetPosition({8, 0, 0});
    t.Step(15);  // one half-life of x damping
    EXPECT_NEAR(CameraX(), 4.0f, 1e-3f);
    // The direction is taken from where the camera really is, not from where it would be without
    // damping. The aim must therefore be worked out after the body has moved. A dot product above
    // 0.9999 allows less than one degree of error.
    const glm::vec3 toTarget = glm::normalize(glm::vec3(8, 0, 0) - camera->GetTransform().Position());
    EXPECT_GT(glm::dot(camera->GetTransform().Forward(), toTarget), 0.9999f);
}

// A yaw of 90 degrees turns the target's forward from +z to +x, and the offset (0, 0, -5) turns
// with it to (-5, 0, 0). An offset kept in world axes would leave x at 0.
TEST_F(Brain, TargetYawBindingTurnsTheOffsetWithTheTarget) {
    GameObject* target = t.Create("Target");
    target->GetTransform().SetEulerAngles({0, 90, 0});
    VirtualCamera* vcam = AddVcam("Behind", {0, 0, 0}, 10);
    vcam->follow = &target->GetTransform();
    vcam->body.followOffset = {0, 0, -5};
    vcam->body.binding = CameraBody::Binding::TargetYaw;
    t.Step();
    EXPECT_NEAR(CameraX(), -5.0f, 1e-4f);  // behind a target facing +x
}

TEST(TargetGroup, WeightedCentreAndRadiusServeAsACameraTarget) {
    TestWorld t;
    GameObject* a = t.Create("A");
    GameObject* b = t.Create("B");
    b->GetTransform().SetPosition({4, 0, 0});
    GameObject* groupObject = t.Create("Group");
    groupObject->GetTransform().SetPosition({0, 9, 0});
    auto* group = groupObject->AddComponent<TargetGroup>();
    EXPECT_EQ(group->Position(), glm::vec3(0, 9, 0));  // no targets: its own place
    // The centre is (1 * 0 + 3 * 4) / 4 = 3. The radius is the farthest reach from there: A gives
    // 3 + 0.5 and B gives 1 + 1, so 3.5. The null entry must be skipped in both, weight and radius
    // included.
    group->targets = {{&a->GetTransform(), 1.0f, 0.5f}, {&b->GetTransform(), 3.0f, 1.0f}, {nullptr, 5.0f, 9.0f}};
    EXPECT_EQ(group->Position(), glm::vec3(3, 0, 0));
    EXPECT_FLOAT_EQ(group->Radius(), 3.5f);
    // Given the plain transform of an object with a group, TargetPoint answers with the group's
    // centre, not with the object's own place at y = 9.
    EXPECT_EQ(TargetPoint(groupObject->GetTransform()), glm::vec3(3, 0, 0));
    t.world.Destroy(b);
    // No step has run since the Destroy, so a target counts as gone from the moment of the
    // request. Only A at the origin is left.
    EXPECT_EQ(group->Position(), glm::vec3(0, 0, 0));
}

TEST(CameraData, BrainAndVolumeReadFromSceneData) {
    TestWorld t;
    LoadContext context;
    context.file = "inline";
    const Json node = Json::parse(R"({"name": "Rig", "children": [
        {"name": "Main Camera", "components": [
            {"type": "Camera", "fieldOfView": 50, "clearMode": 1, "backgroundColor": [1, 0, 0, 1]},
            {"type": "CameraBrain", "defaultBlend": {"style": 6, "time": 0.5},
             "customBlends": [{"from": "*", "to": "Result", "blend": {"style": 0}}]}]},
        {"name": "With", "components": [{"type": "PostVolume", "profile": {"bloom": {"active": false}}}]},
        {"name": "Without", "components": [{"type": "PostVolume", "profile": {}}]}]})");
    GameObject* rig = SceneBuilder::BuildTree(node, t.scene, nullptr, context);
    ASSERT_NE(rig, nullptr);
    // The streamed message is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(context.errors.empty()) << context.errors.front();
    auto* brain = rig->GetTransform().Find("Main Camera")->GetGameObject().GetComponent<CameraBrain>();
    // The names are just looked up in the blend list; no virtual cameras called "Default" or
    // "Result" are needed. The "*" entry covers any outgoing camera, and a pair without an entry
    // gets the default's 0.5 s.
    EXPECT_EQ(brain->FindBlend("Default", "Result").style, BlendStyle::Cut);
    EXPECT_FLOAT_EQ(brain->FindBlend("Default", "Other").time, 0.5f);
    auto* camera = Camera::Main();
    ASSERT_NE(camera, nullptr);
    EXPECT_EQ(camera->clearMode, ClearMode::SolidColor);
    EXPECT_FLOAT_EQ(camera->Data().fieldOfView, 50.0f);

    auto* with = rig->GetTransform().Find("With")->GetGameObject().GetComponent<PostVolume>();
    auto* without = rig->GetTransform().Find("Without")->GetGameObject().GetComponent<PostVolume>();
    // An effect named in the profile exists even when inactive, while one left out is null. Code
    // that reads a profile must tell these two apart.
    ASSERT_NE(with->profile.TryGetBloom(), nullptr);
    EXPECT_FALSE(with->profile.TryGetBloom()->active);
    EXPECT_EQ(without->profile.TryGetBloom(), nullptr);
    // The answer covers all volumes and follows their current settings: setting `active` is enough
    // to change it, with no step in between.
    EXPECT_FALSE(PostVolume::IsBloomOn());
    with->profile.TryGetBloom()->active = true;
    EXPECT_TRUE(PostVolume::IsBloomOn());
}

TEST(Camera, ProjectsLeftHandedWithDepthZeroToOne) {
    TestWorld t;
    auto* camera = t.Create("Cam")->AddComponent<Camera>();
    camera->GetTransform().SetPosition({0, 0, -5});
    const glm::mat4 viewProjection = camera->ProjectionMatrix(1.0f) * camera->ViewMatrix();
    // Dividing by w turns clip space into the depth range under test: 0 at the near plane and 1 at
    // the far plane, where OpenGL's usual convention would give -1 at the near one.
    auto depth = [&](glm::vec3 p) {
        glm::vec4 clip = viewProjection * glm::vec4(p, 1.0f);
        return clip.z / clip.w;
    };
    // The camera stands at z = -5 and looks along +z, so the clip distances are added to -5.
    EXPECT_NEAR(depth({0, 0, -5 + camera->nearClip}), 0.0f, 1e-4f);
    EXPECT_NEAR(depth({0, 0, -5 + camera->farClip}), 1.0f, 1e-4f);
    EXPECT_GT(depth({0, 0, 0}), 0.0f);  // in front, along +z
}
