// A small scene drawn offscreen through the components: the gradient background, a lit box,
// and a UI image under a half-transparent canvas group; and a scripted tap reaching a button.
#include <gtest/gtest.h>

#include "engine/SceneRenderer.h"
#include "engine/camera/Camera.h"
#include "engine/core/Transform.h"
#include "engine/input/InputScript.h"
#include "engine/input/InputSystem.h"
#include "engine/render/Light.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/testing/TestWorld.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIInput.h"

using namespace engine;
using engine::testing::TestWorld;

namespace {
RectTransform* AddRect(GameObject* object) {
    return static_cast<RectTransform*>(object->ReplaceTransform(std::make_unique<RectTransform>()));
}

// A canvas filling the screen, with one image child at a pixel rectangle (lower-left origin).
UIImage* AddCanvasImage(TestWorld& t, const std::string& name, glm::vec2 centre, glm::vec2 size, float groupAlpha) {
    GameObject* canvasObject = t.Create("Canvas");
    AddRect(canvasObject);
    canvasObject->AddComponent<Canvas>();
    canvasObject->AddComponent<CanvasGroup>()->alpha = groupAlpha;
    GameObject* imageObject = t.Create(name, &canvasObject->GetTransform());
    RectTransform* rect = AddRect(imageObject);
    rect->SetAnchors({0, 0}, {0, 0});
    rect->SetAnchoredPosition(centre);
    rect->SetSizeDelta(size);
    auto* image = imageObject->AddComponent<UIImage>();
    auto white = std::make_shared<Picture>();
    white->width = white->height = 1;
    white->rgba = {255, 255, 255, 255};
    image->picture = white;
    return image;
}

glm::vec4 PixelAt(const Image& image, int x, int yFromTop) {
    auto p = image.Pixel(x, yFromTop);
    return glm::vec4(p[0], p[1], p[2], p[3]) / 255.0f;
}
}  // namespace

TEST(SceneRendering, BackgroundLitBoxAndHalfTransparentImage) {
    TestWorld t;
    if (!t.EnableRendering(200, 200)) GTEST_SKIP() << "no offscreen GL here";

    GameObject* cameraObject = t.Create("Camera");
    cameraObject->tag = "MainCamera";
    cameraObject->AddComponent<Camera>();
    cameraObject->GetTransform().SetPosition({0, 0, -5});
    t.Create("Sun")->AddComponent<Light>()->GetTransform().SetEulerAngles({30, 20, 0});

    GameObject* background = t.Create("Background");
    background->AddComponent<MeshFilter>()->SetMesh(Primitives::Quad(glm::vec2(2.0f)));
    auto* bg = background->AddComponent<MeshRenderer>();
    bg->background = true;
    bg->sharedMaterial = std::make_shared<Material>("Gradient");
    bg->sharedMaterial->SetColor(Material::TOP_COLOR, {0, 0, 1, 1});
    bg->sharedMaterial->SetColor(Material::BOTTOM_COLOR, {1, 0, 0, 1});

    GameObject* box = t.Create("Box");
    box->AddComponent<MeshFilter>()->SetMesh(Primitives::Box());
    auto* boxRenderer = box->AddComponent<MeshRenderer>();
    boxRenderer->sharedMaterial = std::make_shared<Material>("White");
    boxRenderer->sharedMaterial->SetColor(Material::COLOR, {1, 1, 1, 1});

    UIImage* image = AddCanvasImage(t, "Veil", {170, 30}, {40, 40}, 0.5f);
    image->color = {0, 1, 0, 1};

    t.Step();
    ASSERT_TRUE(t.CaptureFrame(::testing::TempDir() + "scene.png"));
    auto shot = Image::LoadPng(::testing::TempDir() + "scene.png");
    ASSERT_TRUE(shot);

    glm::vec4 top = PixelAt(*shot, 5, 2);
    glm::vec4 bottom = PixelAt(*shot, 5, 197);
    EXPECT_GT(top.b, 0.9f);
    EXPECT_LT(top.r, 0.1f);
    EXPECT_GT(bottom.r, 0.9f);
    EXPECT_LT(bottom.b, 0.1f);

    glm::vec4 boxCentre = PixelAt(*shot, 100, 100);  // the lit face of a white box is light grey or white
    EXPECT_GT(boxCentre.r, 0.3f);
    EXPECT_NEAR(boxCentre.r, boxCentre.g, 0.05f);
    EXPECT_NEAR(boxCentre.g, boxCentre.b, 0.05f);

    // Green at half alpha over the red-leaning lower part of the gradient.
    glm::vec4 veil = PixelAt(*shot, 170, 200 - 30);
    glm::vec4 under = PixelAt(*shot, 130, 200 - 30);
    EXPECT_NEAR(veil.g, 0.5f, 0.06f);
    EXPECT_NEAR(veil.r, under.r * 0.5f, 0.06f);
    EXPECT_EQ(t.Rendering()->LastFrame().meshes.size(), 2u);
}

TEST(SceneRendering, ScriptedTapOnANamedObjectClicksItsButton) {
    TestWorld t;
    AddCanvasImage(t, "Play", {270, 200}, {200, 80}, 1.0f);
    int clicks = 0;
    auto* button = t.world.Find("Play")->AddComponent<Button>();
    button->OnClick.AddListener([&] { ++clicks; });
    t.Create("EventSystem")->AddComponent<EventSystem>();

    std::string error;
    auto script = InputScript::Parse(Json::parse(R"({"events": [{"at": 0.1, "tap": "Play"}, {"at": 0.2, "tap": [10, 10]}]})"), error);
    ASSERT_TRUE(script) << error;
    t.KeyUp("space");  // switches the test world's input phase on
    for (int i = 0; i < 12; ++i) {
        script->Feed(InputSystem::Main(), Time::RealtimeSinceStartup(), UIInput::LocateOnWindow);
        t.Step();
    }
    EXPECT_EQ(clicks, 1);  // the second tap misses the button
}

TEST(SceneRendering, WhileDrawingIsOffTheRendererIsHandedNothing) {
    TestWorld t;
    NullRenderer renderer;
    SceneRenderer scene(renderer);
    t.world.AddSystem(&scene);
    GameObject* box = t.Create("Box");
    box->AddComponent<MeshFilter>()->SetMesh(Primitives::Box());
    box->AddComponent<MeshRenderer>();

    scene.SetDrawing(false);
    t.Step(3);
    EXPECT_EQ(renderer.FrameCount(), 0);
    EXPECT_EQ(renderer.LiveMeshCount(), 0u);  // nothing uploaded either
    scene.SetDrawing(true);
    t.Step();
    EXPECT_EQ(renderer.FrameCount(), 1);
    EXPECT_EQ(renderer.LastFrame().meshes.size(), 1u);
    t.world.RemoveSystem(&scene);
}

// An upload lives while its filter does, drawn or not (a hidden object keeps its mesh), and
// goes when the filter goes; the uploads left keep their handles when others are freed.
TEST(SceneRendering, MeshUploadsGoWithTheirFiltersAndOnlyThen) {
    TestWorld t;
    NullRenderer renderer;
    SceneRenderer scene(renderer);
    t.world.AddSystem(&scene);
    std::vector<GameObject*> boxes;
    for (int i = 0; i < 4; ++i) {
        boxes.push_back(t.Create("Box" + std::to_string(i)));
        boxes.back()->AddComponent<MeshFilter>()->SetMesh(Primitives::Box());
        boxes.back()->AddComponent<MeshRenderer>();
    }
    t.Step();
    ASSERT_EQ(renderer.LiveMeshCount(), 4u);
    const auto handleOf = [&](std::size_t draw) { return renderer.LastFrame().meshes[draw].mesh.id; };
    const std::uint32_t last = handleOf(3);

    boxes[1]->SetActive(false);
    t.Step(2);
    EXPECT_EQ(renderer.LiveMeshCount(), 4u);  // hidden, not gone
    EXPECT_EQ(renderer.LastFrame().meshes.size(), 3u);

    t.world.Destroy(boxes[0]);  // the first upload's place is taken by another
    t.world.Destroy(boxes[1]->GetComponent<MeshFilter>());
    t.Step(2);
    EXPECT_EQ(renderer.LiveMeshCount(), 2u);
    ASSERT_EQ(renderer.LastFrame().meshes.size(), 2u);
    EXPECT_EQ(handleOf(1), last);  // not uploaded again
    boxes[1]->SetActive(true);
    t.Step();
    EXPECT_EQ(renderer.LiveMeshCount(), 2u);  // a renderer without a filter draws nothing
    t.world.RemoveSystem(&scene);
}

// A test world that draws on capture draws nothing between its pictures, and each picture shows
// the world as the last frame left it.
TEST(SceneRendering, ATestWorldDrawingOnCaptureDrawsOnlyThePicturesItWrites) {
    TestWorld t;
    if (!t.EnableRendering(64, 64, TestWorld::Drawing::OnCapture)) GTEST_SKIP() << "no offscreen GL here";
    GameObject* box = t.Create("Box");
    box->AddComponent<MeshFilter>()->SetMesh(Primitives::Box());
    box->AddComponent<MeshRenderer>();
    t.Step(3);
    EXPECT_TRUE(t.Rendering()->LastFrame().meshes.empty());
    ASSERT_TRUE(t.CaptureFrame(::testing::TempDir() + "on-capture.png"));
    EXPECT_EQ(t.Rendering()->LastFrame().meshes.size(), 1u);
    EXPECT_TRUE(Image::LoadPng(::testing::TempDir() + "on-capture.png"));

    t.world.Destroy(box);
    t.Step(2);
    EXPECT_EQ(t.Rendering()->LastFrame().meshes.size(), 1u);  // nothing drawn since
    ASSERT_TRUE(t.CaptureFrame(::testing::TempDir() + "on-capture.png"));
    EXPECT_TRUE(t.Rendering()->LastFrame().meshes.empty());  // the box has gone
}
