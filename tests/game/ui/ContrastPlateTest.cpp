// The plate that follows its text's colour: dark behind light text, light behind dark text,
// each at 4.5:1 or more, from the first frame and after every recolouring; WCAG luminance and
// contrast at their ends.
#include <gtest/gtest.h>

#include "engine/assets/SceneBuilder.h"
#include "engine/core/Json.h"
#include "engine/core/Transform.h"
#include "engine/testing/TestWorld.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "game/GameComponents.h"
#include "game/ui/framework/ContrastPlate.h"

using engine::testing::TestWorld;
using game::ContrastPlate;

namespace {

// A text on a plate, as a screen asset holds them.
constexpr const char* PLATE = R"({"name": "Toast", "rectTransform": {}, "components": [{"type": "Canvas"}], "children": [
  {"name": "Plate", "rectTransform": {"sizeDelta": [224, 56]}, "components": [
    {"type": "Image", "sprite": "UI/Sprites/White", "color": [0.5, 0.5, 0.5, 1]},
    {"type": "ContrastPlate", "text": 3}]},
  {"name": "Message", "rectTransform": {"sizeDelta": [224, 56]}, "components": [
    {"type": "UIText", "id": 3, "text": "GOOOAL!!", "color": [0, 0, 1, 1]}]}]})";

class ContrastPlates : public ::testing::Test {
protected:
    void SetUp() override {
        game::RegisterGameComponents();
        engine::LoadContext context;
        context.file = "plate";
        engine::GameObject* root = engine::SceneBuilder::BuildTree(engine::Json::parse(PLATE), t.scene, nullptr, context);
        ASSERT_TRUE(context.errors.empty()) << context.errors.front();
        engine::GameObject* plateObject = &root->GetTransform().Find("Plate")->GetGameObject();
        plate = plateObject->GetComponent<engine::UIImage>();
        contrast = plateObject->GetComponent<ContrastPlate>();
        text = root->GetTransform().Find("Message")->GetGameObject().GetComponent<engine::Text>();
        ASSERT_TRUE(plate && contrast && text);
    }
    TestWorld t;
    engine::UIImage* plate = nullptr;
    ContrastPlate* contrast = nullptr;
    engine::Text* text = nullptr;
};

}  // namespace

TEST_F(ContrastPlates, ThePlateFollowsItsTextDarkBehindLightLightBehindDark) {
    EXPECT_EQ(plate->color, contrast->lightColor);  // set as the plate comes to life: blue text on white
    struct Case {
        const char* what;
        glm::vec4 text;
        bool dark;  // the plate expected dark
    };
    const Case cases[] = {
        {"yellow", {1.0f, 0.92156863f, 0.015686275f, 1.0f}, true},
        {"blue", {0, 0, 1, 1}, false},
        {"white", {1, 1, 1, 1}, true},
        {"black", {0, 0, 0, 1}, false},
    };
    for (const Case& c : cases) {
        text->color = c.text;
        t.Step();
        EXPECT_EQ(plate->color, c.dark ? contrast->darkColor : contrast->lightColor) << c.what;
        EXPECT_GE(ContrastPlate::ContrastRatio(c.text, plate->color), 4.5f) << c.what;
        EXPECT_EQ(text->color, c.text) << c.what;  // the text keeps its own colour
    }
}

TEST_F(ContrastPlates, ThePlateColoursComeFromTheAssetAndAPlateWithoutItsTextKeepsItsColour) {
    contrast->darkColor = {0, 0, 0, 1};
    text->color = {1, 1, 1, 1};
    t.Step();
    EXPECT_EQ(plate->color, glm::vec4(0, 0, 0, 1));

    contrast->text = nullptr;
    text->color = {0, 0, 0, 1};
    t.Step();
    EXPECT_EQ(plate->color, glm::vec4(0, 0, 0, 1));  // nothing to follow: left as it was
}

TEST(ContrastPlate, LuminanceAndContrastRatioAtTheirEnds) {
    const glm::vec4 black{0, 0, 0, 1}, white{1, 1, 1, 1};
    EXPECT_FLOAT_EQ(ContrastPlate::Luminance(black), 0.0f);
    EXPECT_NEAR(ContrastPlate::Luminance(white), 1.0f, 1e-6f);
    EXPECT_NEAR(ContrastPlate::Luminance({0, 1, 0, 1}), 0.7152f, 1e-6f);  // green weighs most
    EXPECT_NEAR(ContrastPlate::ContrastRatio(black, white), 21.0f, 1e-4f);
    EXPECT_NEAR(ContrastPlate::ContrastRatio(white, black), 21.0f, 1e-4f);
    EXPECT_FLOAT_EQ(ContrastPlate::ContrastRatio(white, {1, 1, 1, 0.2f}), 1.0f);  // alpha left out
}
