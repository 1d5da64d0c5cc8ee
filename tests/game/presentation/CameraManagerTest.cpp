// Camera sets: start-up, switching by type and by name, the field-of-view tween, bloom and
// the real camera's clear mode.
#include <gtest/gtest.h>

#include "engine/assets/SceneBuilder.h"
#include "engine/camera/CameraBrain.h"
#include "engine/core/Transform.h"
#include "engine/testing/TestWorld.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenRunner.h"
#include "game/GameComponents.h"
#include "game/presentation/camera/CameraManager.h"

using namespace engine;
using engine::testing::TestWorld;
using game::CameraManager;
using game::CameraType;
using game::VirtualCameraSet;

namespace {
// The rig: a real camera with a brain, a post volume with a bloom override, and four sets
// (two of type Result) listed on the manager.
constexpr const char* RIG = R"({"name": "Rig", "children": [
    {"name": "Main Camera", "id": 1, "components": [{"type": "Camera", "id": 2}, {"type": "CameraBrain", "id": 3}]},
    {"name": "Volume", "id": 4, "components": [{"type": "PostVolume", "profile": {"bloom": {"active": true}}}]},
    {"name": "DefaultSet", "id": 10, "components": [{"type": "VirtualCameraSet", "vcam": 11, "targetGroup": 12}],
     "children": [{"name": "DefaultVcam", "id": 11, "components": [
        {"type": "VirtualCamera", "priority": 10, "lens": {"fieldOfView": 50}}]},
        {"name": "Group", "id": 12, "components": [{"type": "TargetGroup"}]}]},
    {"name": "ResultSet", "id": 20, "components": [{"type": "VirtualCameraSet", "vcam": 21}],
     "children": [{"name": "ResultVcam", "id": 21, "components": [{"type": "VirtualCamera", "priority": 10}]}]},
    {"name": "ResultSet2", "id": 30, "components": [{"type": "VirtualCameraSet", "vcam": 31}],
     "children": [{"name": "ResultVcam2", "id": 31, "components": [{"type": "VirtualCamera", "priority": 10}]}]},
    {"name": "StartTrainCameraSet", "id": 40, "components": [{"type": "VirtualCameraSet", "vcam": 41}],
     "children": [{"name": "TrainVcam", "id": 41, "components": [{"type": "VirtualCamera", "priority": 10, "enabled": false}]}]},
    {"name": "Manager", "components": [{"type": "CameraManager", "refCamera": 1, "brain": 1, "volume": 4,
     "cameraList": [{"type": 0, "set": 10}, {"type": 1, "set": 20}, {"type": 1, "set": 30}, {"type": 2, "set": 40}]}]}]})";

// Builds the rig afresh for each test in a world of its own, so a switch or tween left over from
// one test can't reach the next.
class Cameras : public ::testing::Test {
protected:
    void SetUp() override {
        // The rig names its components by type string, so the types are registered before the tree
        // is built.
        game::RegisterGameComponents();
        LoadContext context;
        context.file = "rig";
        rig = SceneBuilder::BuildTree(Json::parse(RIG), t.scene, nullptr, context);
        // A fatal failure here ends SetUp and gtest then skips the test body, so the tests can use
        // rig and manager without checking them.
        ASSERT_NE(rig, nullptr);
        ASSERT_TRUE(context.errors.empty()) << context.errors.front();
        manager = CameraManager::Instance();
        ASSERT_NE(manager, nullptr);
        t.Step();  // start-up
    }
    // The path must name an object below the rig's root, because the result of Find is
    // dereferenced at once.
    GameObject& Object(const char* path) const { return rig->GetTransform().Find(path)->GetGameObject(); }
    VirtualCameraSet* Set(const char* name) const { return Object(name).GetComponent<VirtualCameraSet>(); }
    // A set counts as live when its camera's object is active. Priority can't tell the sets apart,
    // as all four cameras have 10.
    bool Live(const char* setName) const { return Set(setName)->Camera()->GetGameObject().ActiveSelf(); }
    // The order is that of the manager's camera list, and the expected vectors in the tests rely
    // on it.
    std::vector<bool> LiveList() const {
        return {Live("DefaultSet"), Live("ResultSet"), Live("ResultSet2"), Live("StartTrainCameraSet")};
    }

    TestWorld t;
    // Both pointers refer to objects living in the world above and own nothing.
    GameObject* rig = nullptr;
    CameraManager* manager = nullptr;
};
}  // namespace

TEST_F(Cameras, StartUpSavesLensesAndGoesLiveOnTheDefaultSet) {
    EXPECT_EQ(manager->GetCurrentVirtualCameraSet(), Set("DefaultSet"));
    EXPECT_EQ(LiveList(), (std::vector<bool>{true, false, false, false}));
    // The saved value comes from the lens in the rig, and later resets go back to it.
    EXPECT_FLOAT_EQ(Set("DefaultSet")->Data().fov, 50.0f);
    EXPECT_TRUE(Set("StartTrainCameraSet")->Camera()->IsEnabled());  // Init enables every virtual camera
    EXPECT_EQ(manager->Brain()->ActiveVirtualCamera(), Set("DefaultSet")->Camera());
    // The rig gives the real camera no field of view, so 50 can only have come from the live
    // virtual camera through the brain.
    EXPECT_FLOAT_EQ(manager->RefCamera()->fieldOfView, 50.0f);
    ASSERT_NE(manager->Bloom(), nullptr);
    EXPECT_TRUE(Set("DefaultSet")->HasTargetGroup());
    // ResultSet has no targetGroup entry in the rig, which makes it the counterpart to DefaultSet.
    EXPECT_FALSE(Set("ResultSet")->HasTargetGroup());
}

// The cases run in sequence on one manager, so each must also switch off what the case before it
// made live.
TEST_F(Cameras, SwitchByTypeMakesExactlyTheMatchingSetsLive) {
    struct Case {
        CameraType type;
        std::vector<bool> live;
        const char* current;  // null: none
    };
    // The rig lists types 0, 1, 1 and 2. Result therefore matches two sets and lights both, while
    // StepOffTrain matches none and leaves everything dark.
    const Case cases[] = {
        {CameraType::Result, {false, true, true, false}, "ResultSet2"},  // the later entry wins
        {CameraType::RideTrain, {false, false, false, true}, "StartTrainCameraSet"},
        {CameraType::StepOffTrain, {false, false, false, false}, nullptr},
        {CameraType::Default, {true, false, false, false}, "DefaultSet"},
    };
    for (const Case& c : cases) {
        VirtualCameraSet* returned = manager->SwitchCamera(c.type);
        EXPECT_EQ(LiveList(), c.live) << static_cast<int>(c.type);
        EXPECT_EQ(returned, c.current ? Set(c.current) : nullptr);
        EXPECT_EQ(manager->GetCurrentVirtualCameraSet(), returned);
    }
    // The brain is read after a frame has run. The last case was Default, so it should be back on
    // that set's camera.
    t.Step();
    EXPECT_EQ(manager->Brain()->ActiveVirtualCamera(), Set("DefaultSet")->Camera());
    // A type without a set is not reported, unlike a name that isn't found.
    EXPECT_EQ(t.log.Entries().size(), 0u);
}

TEST_F(Cameras, SwitchByNameMatchesTheWholeNameExactly) {
    EXPECT_EQ(manager->SwitchCamera(std::string("StartTrainCameraSet")), Set("StartTrainCameraSet"));
    EXPECT_EQ(LiveList(), (std::vector<bool>{false, false, false, true}));

    // Differs from the real name only in case. The failed lookup still switches off the set that
    // was live and clears the current one.
    EXPECT_EQ(manager->SwitchCamera(std::string("starttraincameraset")), nullptr);
    EXPECT_EQ(LiveList(), (std::vector<bool>{false, false, false, false}));
    EXPECT_EQ(manager->GetCurrentVirtualCameraSet(), nullptr);
    ASSERT_EQ(t.log.Entries().size(), 1u);
    EXPECT_EQ(t.log.Entries()[0].level, LogLevel::Info);
    EXPECT_EQ(t.log.Entries()[0].message, "Not Found Camera : starttraincameraset");
}

TEST_F(Cameras, FieldOfViewTweensWithInOutQuintAndSwitchingBackRestoresTheSavedLens) {
    VirtualCamera* vcam = Set("DefaultSet")->Camera();
    // The first argument is an amount to add, not a target: 50 + 10 ends at 60 after one second.
    manager->ChangeCameraFov(10.0f, 1.0f);
    t.Step(9);  // 0.3 s
    // At 0.3 of the way the ease gives 16 * 0.3^5, about 0.039, so the lens has only reached about
    // 50.39. A linear tween would be at 53 and fail.
    EXPECT_NEAR(vcam->lens.fieldOfView, 50.0f + 10.0f * EvaluateEase(Ease::InOutQuint, 0.3f), 1e-3f);
    // 9 + 21 frames make the full second.
    t.Step(21);
    EXPECT_NEAR(vcam->lens.fieldOfView, 60.0f, 1e-4f);
    manager->SwitchCamera(CameraType::Default);  // already current: reset, then live again
    EXPECT_FLOAT_EQ(vcam->lens.fieldOfView, 50.0f);
    EXPECT_TRUE(Live("DefaultSet"));
}

TEST_F(Cameras, FieldOfViewTweenKeepsItsSetAfterASwitchAndEndsWithItsCamera) {
    VirtualCamera* vcam = Set("DefaultSet")->Camera();
    manager->ChangeCameraFov(-20.0f, 1.0f);
    t.Step(3);
    // The tween is 3 frames in when the reset puts the lens back to 50. It still ends at 50 - 20 =
    // 30, so the reset neither stops it nor shifts its end value.
    manager->SwitchCamera(CameraType::Result);  // the default lens is reset, the tween goes on
    t.Step(30);
    EXPECT_NEAR(vcam->lens.fieldOfView, 30.0f, 1e-4f);

    manager->SwitchCamera(CameraType::Default);
    manager->ChangeCameraFov(5.0f, 1.0f);
    t.Step(3);
    // The second tween has run 3 of its 30 frames, so it is still active when its camera goes.
    t.world.Destroy(&vcam->GetGameObject());
    // 40 frames go well past the tween's remaining 27.
    t.Step(40);  // nothing writes into the destroyed camera
    EXPECT_EQ(t.world.Tweens().Count(), 0u);

    // No set has this type, so the manager is left without a current set and the call below has no
    // lens to tween.
    manager->SwitchCamera(CameraType::StepOffTrain);
    manager->ChangeCameraFov(5.0f, 1.0f);  // no current set: nothing
    EXPECT_EQ(t.world.Tweens().Count(), 0u);
}

TEST_F(Cameras, BloomSwitchesOnlyWhenTheVolumeHoldsIt) {
    manager->SetActiveBloom(false);
    EXPECT_FALSE(manager->Bloom()->active);
    // Checks the static query as well as the override itself, since the two must agree.
    EXPECT_FALSE(PostVolume::IsBloomOn());
    manager->SetActiveBloom(true);
    EXPECT_TRUE(PostVolume::IsBloomOn());
    t.world.Destroy(&Object("Volume"));
    EXPECT_EQ(manager->Bloom(), nullptr);  // never a pointer into a freed profile
    // With the volume gone there is nothing to switch. The call only has to return.
    manager->SetActiveBloom(false);
}

TEST_F(Cameras, ClearModeOfTheRealCamera) {
    const glm::vec4 colour(0.1f, 0.2f, 0.3f, 1.0f);
    manager->SetSolidColor(colour);
    EXPECT_EQ(manager->RefCamera()->clearMode, ClearMode::SolidColor);
    EXPECT_EQ(manager->RefCamera()->backgroundColor, colour);
    manager->SetSkybox();
    EXPECT_EQ(manager->RefCamera()->clearMode, ClearMode::Sky);
}

TEST_F(Cameras, SetTargetsOfASet) {
    VirtualCameraSet* set = Set("DefaultSet");
    GameObject* a = t.Create("A");
    GameObject* b = t.Create("B");
    // A starts in the group with 3 and 2, so finding 1 and 0.5 on it below proves that its entry
    // was made anew and not carried over.
    set->targetGroup->targets = {{&a->GetTransform(), 3.0f, 2.0f}};
    // The list is replaced in the order given: B comes first and A second, although A was there
    // before.
    set->SetTargetToTargetGroup({&b->GetTransform(), &a->GetTransform()});
    ASSERT_EQ(set->TargetGroup()->targets.size(), 2u);
    EXPECT_EQ(set->TargetGroup()->targets[0].target.Get(), &b->GetTransform());
    EXPECT_FLOAT_EQ(set->TargetGroup()->targets[1].weight, 1.0f);
    EXPECT_FLOAT_EQ(set->TargetGroup()->targets[1].radius, 0.5f);
    set->SetFollow(&a->GetTransform());
    set->SetLookAt(&b->GetTransform());
    EXPECT_EQ(set->Camera()->follow.Get(), &a->GetTransform());
    EXPECT_EQ(set->Camera()->lookAt.Get(), &b->GetTransform());
    // Leaving the set resets its lens, but follow must survive or the set would come back aimed at
    // nothing.
    manager->SwitchCamera(CameraType::Result);  // targets stay through a reset
    EXPECT_EQ(set->Camera()->follow.Get(), &a->GetTransform());
}

TEST(CameraManagerAlone, WithoutVolumeOrSetsNothingBreaks) {
    TestWorld t;
    auto* manager = t.Create("Manager")->AddComponent<CameraManager>();
    // One list entry without a set, so start-up and the calls below meet a null set as well as a
    // missing volume, brain and real camera.
    manager->cameraList = {{CameraType::Default, nullptr}};
    t.Step();
    EXPECT_EQ(manager->GetCurrentVirtualCameraSet(), nullptr);
    EXPECT_EQ(manager->Bloom(), nullptr);
    // These three calls have no expectations; the test passes if they return.
    manager->SetActiveBloom(true);
    manager->SetSkybox();
    manager->ChangeCameraFov(5.0f, 1.0f);
}
