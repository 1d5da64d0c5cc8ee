// Clip assets: loading by key, one shared clip per key, errors naming the file and the field,
// and clip fields of components read from and written to scene JSON.
#include <gtest/gtest.h>

#include "engine/animation/AnimationClip.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/Resources.h"
#include "engine/assets/SceneBuilder.h"
#include "engine/testing/TestWorld.h"

using namespace engine;
using engine::testing::TestWorld;

namespace {
struct ClipHolder : Component {
    std::shared_ptr<AnimationClip> clip;
    void Serialize(Fields& f) override { f.Field("clip", clip); }
};

class ClipFiles : public ::testing::Test {
protected:
    void SetUp() override {
        ComponentRegistry::Instance().Register<ClipHolder>("ClipHolder");
        Resources::SetRoot(std::string(RAILWALK_TEST_FIXTURES) + "/assets");
    }
    void TearDown() override { Resources::SetRoot(RAILWALK_DEFAULT_ASSET_DIR); }
    TestWorld t;
};
}  // namespace

TEST_F(ClipFiles, ClipsLoadByKeyAndAreSharedWhileHeld) {
    auto wave = AnimationClip::Load("Animations/Test/Wave");
    ASSERT_NE(wave, nullptr);
    EXPECT_EQ(wave->Name(), "Wave");
    EXPECT_EQ(wave->Key(), "Animations/Test/Wave");
    EXPECT_FLOAT_EQ(wave->Length(), 1.0f);
    EXPECT_TRUE(wave->IsLooping());
    ASSERT_EQ(wave->Curves().size(), 2u);
    EXPECT_EQ(wave->Curves()[1].path, "Arm/Hand");
    EXPECT_EQ(wave->Curves()[1].channel, POSE_SCALE);
    EXPECT_EQ(wave->Curves()[1].interpolation, CurveInterpolation::Smooth);
    ASSERT_EQ(wave->EventCount(), 1u);
    EXPECT_EQ(wave->GetEvent(0).stringParameter, "up");

    // Events added at run time are seen by every holder of the key.
    wave->AddEvent({0.0f, "OnStart", "Wave"});
    auto again = AnimationClip::Load("Animations/Test/Wave");
    EXPECT_EQ(again, wave);
    EXPECT_EQ(again->EventCount(), 2u);
    // Once nobody holds it, the file is read afresh.
    const uint64_t serial = wave->Serial();
    wave.reset();
    again.reset();
    auto fresh = AnimationClip::Load("Animations/Test/Wave");
    EXPECT_NE(fresh->Serial(), serial);
    EXPECT_EQ(fresh->EventCount(), 1u);
}

TEST_F(ClipFiles, BadCurvesAndEventsAreReportedAndLeftOut) {
    auto clip = AnimationClip::Load("Animations/Test/Broken");
    ASSERT_NE(clip, nullptr);
    ASSERT_EQ(clip->Curves().size(), 1u);  // only the scale curve is sound
    EXPECT_EQ(clip->Curves()[0].channel, POSE_SCALE);
    EXPECT_EQ(clip->EventCount(), 0u);
    for (const char* text : {"Animations/Test/Broken: object 'Broken', field 'colour': unknown field",
                             "Animations/Test/Broken: curves[0]: property must be",
                             "Animations/Test/Broken: curves[1]: key 1 comes before the key ahead of it",
                             "Animations/Test/Broken: events[0]: has no function name"}) {
        SCOPED_TRACE(text);
        EXPECT_TRUE(t.log.Contains(LogLevel::Error, text));
    }
    EXPECT_EQ(AnimationClip::Load("Animations/Test/Missing"), nullptr);
    EXPECT_TRUE(t.log.Contains(LogLevel::Error, "Animations/Test/Missing cannot be loaded as a clip"));
    EXPECT_EQ(AnimationClip::Load("../Animations/Test/Wave"), nullptr);
}

TEST_F(ClipFiles, ClipFieldsReadKeysAndCopiesKeepTheSameClip) {
    Json node = {{"name", "Holder"},
                 {"components", Json::array({{{"type", "ClipHolder"}, {"clip", "Animations/Test/Wave"}}})},
                 {"children", Json::array({{{"name", "Bad"}, {"components", Json::array({{{"type", "ClipHolder"}, {"clip", "Animations/Nope"}}})}}})}};
    LoadContext context;
    context.file = "inline";
    GameObject* holder = SceneBuilder::BuildTree(node, t.scene, nullptr, context);
    ASSERT_NE(holder, nullptr);
    auto clip = holder->GetComponent<ClipHolder>()->clip;
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->Name(), "Wave");
    EXPECT_TRUE(t.log.Contains(LogLevel::Error, "field 'ClipHolder.clip': no animation clip \"Animations/Nope\""));
    GameObject* copy = t.world.Instantiate(*holder);
    EXPECT_EQ(copy->GetComponent<ClipHolder>()->clip, clip);
}
