// The gradient background: its quad, its colours, the colour change and following the camera.
#include <gtest/gtest.h>

#include "engine/camera/CameraBrain.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/Transform.h"
#include "engine/testing/TestWorld.h"
#include "engine/tween/Ease.h"
#include "game/GameComponents.h"
#include "game/presentation/background/FullScreenQuad.h"

using namespace engine;
using engine::testing::TestWorld;
using game::FullScreenQuad::ColorType;
using game::FullScreenQuad::FullScreenQuad;

namespace {
// Builds a quad in a fresh test world for each test and reads the outcome back from its mesh,
// material and transform. Adding the component alone yields the renderer, mesh filter and day
// colours; SetColorType then shows at once, while the colour change and the camera following play
// out through t.Step(), at 1/30 s a step. Rgba turns byte colours into the material's 0 to 1
// range, so 18 becomes about 0.0706 and alpha is 1, and ExpectColours compares the material's two
// colours with such values.
glm::vec4 Rgba(float r, float g, float b) { return glm::vec4(r, g, b, 255.0f) / 255.0f; }

// The fallback of -1 lies outside the colour range, so a colour that was not set on the material
// fails the comparison instead of passing as black.
void ExpectColours(const Material& material, glm::vec4 top, glm::vec4 bottom, const std::string& where) {
    const glm::vec4 shownTop = material.GetColor(Material::TOP_COLOR, glm::vec4(-1.0f));
    const glm::vec4 shownBottom = material.GetColor(Material::BOTTOM_COLOR, glm::vec4(-1.0f));
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(shownTop[i], top[i], 1e-5f) << where << " top channel " << i;
        EXPECT_NEAR(shownBottom[i], bottom[i], 1e-5f) << where << " bottom channel " << i;
    }
}
}  // namespace

TEST(FullScreenQuad, BuildsABackgroundQuadShowingTheDayColours) {
    TestWorld t;
    auto* quad = t.Create("Background")->AddComponent<FullScreenQuad>();
    const MeshRenderer* renderer = quad->Renderer();
    ASSERT_NE(renderer, nullptr);
    EXPECT_EQ(renderer->sharedMaterial, quad->material);
    EXPECT_TRUE(renderer->background);
    EXPECT_FALSE(renderer->castShadows || renderer->receiveShadows || renderer->useLightProbes ||
                 renderer->useReflectionProbes);
    const MeshData& mesh = quad->Filter()->Mesh();
    EXPECT_EQ(mesh.name, "FullscreenQuad");
    // Asserted rather than expected, because the lines below index vertices up to 3.
    ASSERT_EQ(mesh.vertices.size(), 4u);
    // Two triangles, 0-1-2 and 3-1-0, sharing the edge between vertices 0 and 1.
    EXPECT_EQ(mesh.indices, (std::vector<uint32_t>{0, 1, 2, 3, 1, 0}));
    EXPECT_EQ(mesh.vertices[1].position, glm::vec3(-1, -1, 0));
    EXPECT_EQ(mesh.vertices[2].uv, glm::vec2(0, 1));
    EXPECT_EQ(mesh.vertices[3].color, glm::vec4(0.5f, 0.5f, 1, 1));
    // The sign is left open: the normal may point either way along z.
    EXPECT_NEAR(std::abs(mesh.vertices[0].normal.z), 1.0f, 1e-5f);
    // Extents are half sizes: corners from -1 to 1 give 1 in x and y, and a flat quad gives 0 in
    // z.
    EXPECT_EQ(quad->Filter()->MeshBounds().extents, glm::vec3(1, 1, 0));
    ExpectColours(*quad->material, Rgba(18, 176, 255), Rgba(138, 242, 255), "at creation");
}

TEST(FullScreenQuad, ColourTypeChoosesTheTableRowAndAnyOtherValueIsDay) {
    TestWorld t;
    auto* quad = t.Create("Background")->AddComponent<FullScreenQuad>();
    const std::pair<int, std::pair<glm::vec4, glm::vec4>> cases[] = {
        {1, {Rgba(196, 152, 229), Rgba(231, 198, 141)}},
        {2, {Rgba(49, 107, 221), Rgba(117, 165, 212)}},
        {0, {Rgba(18, 176, 255), Rgba(138, 242, 255)}},
        {3, {Rgba(18, 176, 255), Rgba(138, 242, 255)}},
        {-1, {Rgba(18, 176, 255), Rgba(138, 242, 255)}},
    };
    // One quad runs through the rows in this order, so type 0 has to put the day colours back over
    // those of type 2.
    for (const auto& [type, colours] : cases) {
        quad->SetColorType(static_cast<ColorType>(type));
        ExpectColours(*quad->material, colours.first, colours.second, "type " + std::to_string(type));
    }
}

TEST(FullScreenQuad, ChangeMixesEveryChannelOverHalfASecond) {
    TestWorld t;
    auto* quad = t.Create("Background")->AddComponent<FullScreenQuad>();
    quad->Change(ColorType::Day, ColorType::Night);
    const glm::vec4 dayTop = Rgba(18, 176, 255), nightTop = Rgba(49, 107, 221);
    const glm::vec4 dayBottom = Rgba(138, 242, 255), nightBottom = Rgba(117, 165, 212);
    for (int frame = 1; frame <= 15; ++frame) {
        t.Step();
        // Half a second is 15 steps, so step 3 is at 3/15 = 0.2 of the way before easing; at step
        // 15 the mix is wholly the night colour.
        const float v = EvaluateEase(DEFAULT_EASE, std::min(frame / 15.0f, 1.0f));
        ExpectColours(*quad->material, dayTop * (1 - v) + nightTop * v, dayBottom * (1 - v) + nightBottom * v,
                      "frame " + std::to_string(frame));
    }
    ExpectColours(*quad->material, nightTop, nightBottom, "end");
}

TEST(FullScreenQuad, ChangeStopsWithItsQuad) {
    TestWorld t;
    auto* quad = t.Create("Background")->AddComponent<FullScreenQuad>();
    // Holding a share of the material keeps it readable after the quad is destroyed.
    std::shared_ptr<Material> material = quad->material;
    quad->Change(ColorType::Day, ColorType::Evening);
    t.Step(3);
    const glm::vec4 top = material->GetColor(Material::TOP_COLOR);
    t.world.Destroy(&quad->GetGameObject());
    // Three of the 15 steps have run, so 20 more would carry a change that was still alive past
    // its end and alter the colour.
    t.Step(20);
    EXPECT_EQ(material->GetColor(Material::TOP_COLOR), top);
}

TEST(FullScreenQuad, StaysOneUnitInFrontOfTheCameraTheBrainMoved) {
    TestWorld t;
    GameObject* cameraObject = t.Create("Main Camera");
    auto* camera = cameraObject->AddComponent<Camera>();
    cameraObject->AddComponent<CameraBrain>();
    auto* quad = t.Create("Background")->AddComponent<FullScreenQuad>();
    // A yaw unlike the camera's 90 degrees, so that a quad copying the camera's rotation would
    // show.
    quad->GetTransform().SetEulerAngles({0, 30, 0});
    t.Step();
    EXPECT_EQ(quad->GetTransform().Position(), glm::vec3(0.0f));  // no camera: stays

    quad->SetCamera(camera);
    GameObject* vcamObject = t.Create("Vcam");
    vcamObject->GetTransform().SetPosition({3, 2, 1});
    vcamObject->GetTransform().SetEulerAngles({0, 90, 0});
    vcamObject->AddComponent<VirtualCamera>();
    // A single step has to be enough: the brain moves the camera to the virtual camera and the
    // quad follows in the same frame, not one behind.
    t.Step();
    // A yaw of 90 degrees turns forward from +z to +x, so one unit ahead of (3, 2, 1) is (4, 2,
    // 1).
    const glm::vec3 expected = glm::vec3(3, 2, 1) + glm::vec3(1, 0, 0);
    EXPECT_LT(glm::distance(quad->GetTransform().Position(), expected), 1e-4f);
    EXPECT_NEAR(quad->GetTransform().EulerAngles().y, 30.0f, 1e-3f);  // rotation untouched

    // The quad is not told that its camera has gone; the next step must cope with that and leave
    // it where it was.
    t.world.Destroy(cameraObject);
    t.Step();
    EXPECT_LT(glm::distance(quad->GetTransform().Position(), expected), 1e-4f);
}

TEST(FullScreenQuad, ACopyKeepsOneRendererWithItsOwnMaterial) {
    game::RegisterGameComponents();
    TestWorld t;
    GameObject* original = t.Create("Background");
    original->AddComponent<FullScreenQuad>();
    GameObject* copy = t.world.Instantiate(*original);
    ASSERT_NE(copy, nullptr);
    auto* quad = copy->GetComponent<FullScreenQuad>();
    ASSERT_NE(quad, nullptr);
    // The copy already brings the renderer and filter along, so a quad that added its own again
    // would make two.
    EXPECT_EQ(copy->GetComponents<MeshRenderer>().size(), 1u);
    EXPECT_EQ(copy->GetComponents<MeshFilter>().size(), 1u);
    EXPECT_EQ(quad->Renderer()->sharedMaterial, quad->material);
    EXPECT_EQ(quad->Filter()->Mesh().vertices.size(), 4u);
}
