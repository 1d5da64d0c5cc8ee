// Real frames drawn offscreen by the GL backend, checked at a few pixels.
#include "tests/engine/render/GLTestContext.h"

#include "engine/render/Primitives.h"
#include "tests/support/TestFiles.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <filesystem>

namespace engine::testing {
namespace {

// Draws small frames through the real GL renderer and reads pixels back to check backgrounds,
// lighting, instancing, quality settings, bloom, UI and resizing. A test builds a RenderFrame,
// adds meshes, particles or UI quads to it, and passes it to Draw, which returns the picture.
// Meshes and textures are created on the renderer first and named in the frame by handle, while
// materials are held by pointer and must outlive the Draw call. Probes count y upwards from the
// bottom row, and their tolerances are in steps of 0 to 255.
glm::vec4 Bytes(int r, int g, int b) { return glm::vec4(r, g, b, 255) / 255.0f; }

MeshData FullscreenQuad() {
    // The corners span -1 to 1, the whole of clip space, and the two triangles share the diagonal
    // between corners 0 and 1. Texture v runs from 0 at the bottom to 1 at the top.
    return MeshData::FromLists("FullscreenQuad", {{1, 1, 0}, {-1, -1, 0}, {-1, 1, 0}, {1, -1, 0}}, {0, 1, 2, 3, 1, 0},
                               {{1, 1}, {0, 0}, {0, 1}, {1, 0}});
}

class GLRendererTest : public GLTestContext {
protected:
    // A white cube turned 45 degrees at the centre of view, lit from the viewer's left.
    RenderFrame LitBoxFrame(MeshHandle box) {
        RenderFrame frame = SolidFrame(glm::vec4(0, 0, 0, 1));
        frame.camera.position = {0, 0, -3};
        // This is the way the light travels, so +x strikes faces that look towards -x, on the left
        // of a camera looking along +z.
        frame.light.direction = {1, 0, 0};
        frame.ambientColor = glm::vec4(0.2f, 0.2f, 0.2f, 1);
        // The turn points an edge at the camera, so two faces show side by side, one lit and one
        // in shade.
        const glm::mat4 model = glm::rotate(glm::mat4(1.0f), glm::radians(45.0f), glm::vec3(0, 1, 0));
        frame.meshes.push_back({box, model, nullptr, false});
        return frame;
    }
};

TEST_F(GLRendererTest, BackgroundGradientRunsFromBottomToTopColour) {
    const MeshHandle quad = renderer->CreateMesh(FullscreenQuad());
    Material material;
    material.SetColor(Material::TOP_COLOR, Bytes(18, 176, 255));
    material.SetColor(Material::BOTTOM_COLOR, Bytes(138, 242, 255));
    // Red appears in neither gradient colour, so a place the quad failed to cover would stand out.
    RenderFrame frame = SolidFrame(glm::vec4(1, 0, 0, 1));
    // The last field marks the mesh as the background.
    frame.meshes.push_back({quad, glm::mat4(1.0f), &material, true});
    const Image image = Draw(frame);
    ExpectNear(At(image, 10, SIZE - 1), {18, 176, 255, 255}, 3);
    ExpectNear(At(image, 50, 0), {138, 242, 255, 255}, 3);
    // Halfway up, the colours mix about evenly: red is (18 + 138) / 2 = 78 and green is (176 +
    // 242) / 2 = 209.
    ExpectNear(At(image, 32, 32), {78, 209, 255, 255}, 3);
}

TEST_F(GLRendererTest, SkyRunsFromGroundThroughHorizonToZenith) {
    RenderFrame frame = SolidFrame(glm::vec4(1, 0, 0, 1));
    frame.camera.clearMode = ClearMode::Sky;
    const Image image = Draw(frame);
    const glm::vec4 horizon = frame.camera.sky.horizon * 255.0f;
    ExpectNear(At(image, 32, 32), glm::u8vec4(horizon), 12);  // the pixel row just above eye level
    // The 8-bit channels widen to int before the subtraction, so a dark horizon cannot wrap around
    // to a large value.
    EXPECT_LT(At(image, 32, SIZE - 1).r, At(image, 32, 32).r - 40);  // bluer zenith
    EXPECT_LT(At(image, 32, 0).b, At(image, 32, 32).b - 60);         // brown ground
}

// The background and the sky are drawn after the meshes, only where none drew; the colour is
// not cleared under them, so each case first leaves a green frame behind to show through any
// pixel left unwritten. A background whose mesh has no triangles covers nothing.
TEST_F(GLRendererTest, WhatFillsTheScreenShowsAroundTheMeshesAndLeavesNoOldPixels) {
    const MeshHandle box = renderer->CreateMesh(Primitives::Box());
    const MeshHandle quad = renderer->CreateMesh(FullscreenQuad());
    const MeshHandle empty = renderer->CreateMesh(MeshData{});
    Material gradient;
    gradient.SetColor(Material::TOP_COLOR, Bytes(0, 0, 255));
    gradient.SetColor(Material::BOTTOM_COLOR, Bytes(0, 0, 255));
    Material red;
    red.SetColor(Material::COLOR, glm::vec4(1, 0, 0, 1));
    red.lit = false;
    enum class Fill { Background, Sky, EmptyBackground };
    for (const Fill fill : {Fill::Background, Fill::Sky, Fill::EmptyBackground}) {
        SCOPED_TRACE(static_cast<int>(fill));
        Draw(SolidFrame(glm::vec4(0, 1, 0, 1)));
        RenderFrame frame = LitBoxFrame(box);
        // White differs from the old green, the blue gradient and the red box, so the corner pixel
        // tells which of them reached it.
        frame.camera.backgroundColor = glm::vec4(1, 1, 1, 1);
        frame.meshes[0].material = &red;
        if (fill == Fill::Sky) frame.camera.clearMode = ClearMode::Sky;
        if (fill != Fill::Sky) frame.meshes.push_back({fill == Fill::Background ? quad : empty, glm::mat4(1.0f), &gradient, true});
        const Image image = Draw(frame);
        ExpectNear(At(image, 32, 32), {255, 0, 0, 255}, 1);  // the box stays in front
        const glm::u8vec4 corner = At(image, 2, 2);
        // This tests for green instead of a fixed colour because the sky case has no exact corner
        // value to compare with.
        EXPECT_FALSE(corner.r < 60 && corner.g > 200 && corner.b < 60) << "the green frame before shows";
        if (fill == Fill::Background) ExpectNear(corner, {0, 0, 255, 255}, 1);
        if (fill == Fill::EmptyBackground) ExpectNear(corner, {255, 255, 255, 255}, 0);  // the clear colour
    }
}

// Meshes of the same contents are drawn as instances of one upload, in groups split by
// mirroring; each instance reads its own data, whatever its place in the instance buffer.
TEST_F(GLRendererTest, EachGroupOfInstancesDrawsWithItsOwnData) {
    const MeshHandle box = renderer->CreateMesh(Primitives::Box());
    // The second box and sphere are separate handles with the same contents as the first, which
    // lets the renderer draw them from the same uploads.
    const MeshHandle sphere = renderer->CreateMesh(Primitives::Sphere());
    const MeshHandle otherBox = renderer->CreateMesh(Primitives::Box());
    const MeshHandle otherSphere = renderer->CreateMesh(Primitives::Sphere());
    Material colours[4];
    const glm::vec4 values[4] = {{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}, {1, 1, 0, 1}};
    for (int i = 0; i < 4; ++i) {
        colours[i].SetColor(Material::COLOR, values[i]);
        colours[i].lit = false;
    }
    RenderFrame frame = SolidFrame(glm::vec4(0, 0, 0, 1));
    frame.camera.position = {0, 0, -6};
    const auto at = [](float x, float y, float mirror) {
        // A mirror of -1 makes the matrix determinant negative, which reverses the winding of the
        // triangles.
        return glm::scale(glm::translate(glm::mat4(1.0f), glm::vec3(x, y, 0)), glm::vec3(mirror, 1, 1));
    };
    // The two spheres are first and last in the list, with the boxes between them, so grouping
    // puts instances in another order than the frame's. An instance reading the wrong slot would
    // show another quadrant's colour.
    frame.meshes.push_back({sphere, at(-1.2f, 1.2f, 1), &colours[0], false});
    frame.meshes.push_back({box, at(1.2f, 1.2f, 1), &colours[1], false});
    frame.meshes.push_back({otherBox, at(-1.2f, -1.2f, -1), &colours[2], false});  // mirrored: a group of its own
    frame.meshes.push_back({otherSphere, at(1.2f, -1.2f, 1), &colours[3], false});
    const Image image = Draw(frame);
    ExpectNear(At(image, 20, 44), {255, 0, 0, 255}, 1);
    ExpectNear(At(image, 44, 44), {0, 255, 0, 255}, 1);
    ExpectNear(At(image, 20, 20), {0, 0, 255, 255}, 1);
    ExpectNear(At(image, 44, 20), {255, 255, 0, 255}, 1);
}

TEST_F(GLRendererTest, LitBoxFaceTowardsTheLightIsBrighter) {
    const Image image = Draw(LitBoxFrame(renderer->CreateMesh(Primitives::Box())));
    // Left face: ambient 0.2 plus cos 45 of the light; right face: ambient only.
    ExpectNear(At(image, 26, 32), {231, 231, 231, 255}, 4);
    // This face looks away from the light, whose share stops at zero and leaves 0.2 * 255 = 51.
    // The left face gets (0.2 + 0.707) * 255, about 231.
    ExpectNear(At(image, 38, 32), {51, 51, 51, 255}, 4);
    ExpectNear(At(image, 2, 2), {0, 0, 0, 255}, 0);
}

TEST_F(GLRendererTest, MaterialColourTintsAndUnlitIgnoresLight) {
    const MeshHandle box = renderer->CreateMesh(Primitives::Box());
    Material red;
    red.SetColor(Material::COLOR, glm::vec4(1, 0, 0, 1));
    red.lit = false;
    RenderFrame frame = LitBoxFrame(box);
    frame.meshes[0].material = &red;
    const Image image = Draw(frame);
    // The same two points as in the lit test now match exactly, since neither angle nor ambient
    // light enters an unlit colour.
    ExpectNear(At(image, 26, 32), {255, 0, 0, 255}, 1);
    ExpectNear(At(image, 38, 32), {255, 0, 0, 255}, 1);
}

TEST_F(GLRendererTest, QualityPathsKeepTheImage) {
    const MeshHandle box = renderer->CreateMesh(Primitives::Box());
    struct Case { float scale; int samples; bool bloom; };
    // The cases cover a reduced scale alone, multisampling alone, both together, and bloom alone.
    const Case cases[] = {{0.5f, 1, false}, {1.0f, 4, false}, {0.75f, 2, false}, {1.0f, 1, true}};
    for (const Case& c : cases) {
        renderer->SetQuality({c.scale, c.samples});
        RenderFrame frame = LitBoxFrame(box);
        frame.bloom.enabled = c.bloom;
        frame.bloom.threshold = 1.0f;  // nothing glows: the picture must not change
        const Image image = Draw(frame);
        // The probes lie inside the faces, away from edges that scaling or multisampling would
        // blend, so a few steps of tolerance are enough.
        ExpectNear(At(image, 26, 32), {231, 231, 231, 255}, 6);
        ExpectNear(At(image, 38, 32), {51, 51, 51, 255}, 6);
        ExpectNear(At(image, 2, 2), {0, 0, 0, 255}, 1);
    }
}

TEST(GLRendererQuality, SoftwareRasterisersDrawWithoutMultisamplingOthersAsAsked) {
    struct Case { const char* device; RenderQuality asked; int maxSamples; int drawnSamples; };
    // A software rasteriser is known by its name, even when that is buried in a longer string such
    // as the ANGLE one, and it drops to 1 sample. Other devices get the number asked for, held
    // between 1 and the driver's limit: 16 asked with 8 offered gives 8, and 0 gives 1.
    const Case cases[] = {
        {"llvmpipe (LLVM 15.0.6, 256 bits)", {1.0f, 2}, 4, 1},
        {"softpipe", {0.9f, 4}, 4, 1},
        {"Google SwiftShader", {1.0f, 2}, 4, 1},
        {"ANGLE (Google, Vulkan 1.3.0 (SwiftShader Device (Subzero) (0x0000C0DE)), SwiftShader driver)", {1.0f, 2}, 4, 1},
        {"Mali-G71", {1.0f, 2}, 16, 2},
        {"AMD Radeon RX 6600 (radeonsi, navy_flounder, LLVM 15.0.6, DRM 3.49)", {0.67f, 2}, 8, 2},  // LLVM, not llvmpipe
        {"NVIDIA GeForce GTX 1060/PCIe/SSE2", {1.0f, 16}, 8, 8},  // clamped to what the driver offers
        {"Mali-G71", {1.0f, 0}, 16, 1},                             // 1 or less: off
        {"", {1.0f, 2}, 4, 2},                                      // an unnamed driver is taken as hardware
    };
    for (const Case& c : cases) {
        const RenderQuality drawn = GLRenderer::QualityToDraw(c.device, c.asked, c.maxSamples);
        EXPECT_EQ(drawn.msaaSamples, c.drawnSamples) << c.device;
        EXPECT_EQ(drawn.renderScale, c.asked.renderScale) << c.device;  // the render scale is never touched
    }
}

TEST_F(GLRendererTest, AskedQualityIsKeptWhileTheDriverDrawsWhatSuitsIt) {
    renderer->SetQuality({1.0f, 2});
    // Quality() returns the request as it was made, even where DrawnQuality() differs.
    EXPECT_EQ(renderer->Quality().msaaSamples, 2);
    // The driver differs between machines, so the expected count is worked out from its name and
    // its limit.
    const int expected = GLRenderer::IsSoftwareRasteriser(renderer->DeviceName()) ? 1 : std::min(2, renderer->MaxSamples());
    EXPECT_EQ(renderer->DrawnQuality().msaaSamples, expected) << renderer->DeviceName();
}

TEST_F(GLRendererTest, ASurfaceSmallerThanTheWindowIsDrawnWholeAndScaledToFillIt) {
    const MeshHandle box = renderer->CreateMesh(Primitives::Box());
    // The surface is half the window each way: red on its left half, blue elsewhere, a lit box.
    for (const RenderQuality quality : {RenderQuality{1.0f, 1}, RenderQuality{0.5f, 4}}) {
        renderer->SetQuality(quality);
        RenderFrame frame = LitBoxFrame(box);
        // Width and height give the surface that is drawn; the window size gives the picture it is
        // stretched to fill.
        frame.width = frame.height = SIZE / 2;
        frame.windowWidth = frame.windowHeight = SIZE;
        frame.camera.clearMode = ClearMode::SolidColor;
        frame.camera.backgroundColor = glm::vec4(0, 0, 1, 1);
        frame.meshes.clear();
        // UI is placed in surface units: this 16 by 32 quad covers the left half of the 32-pixel
        // surface, and 32 by 64 pixels of the window.
        frame.ui.push_back(UiDraw::Quad({0, 0, SIZE / 4.0f, SIZE / 2.0f}, glm::vec4(1, 0, 0, 1)));
        const Image image = Draw(frame);
        // The picture read back has the window's size, not the surface's.
        ASSERT_EQ(image.Width(), SIZE);
        ASSERT_EQ(image.Height(), SIZE);
        ExpectNear(At(image, 2, 2), {255, 0, 0, 255}, 0);
        ExpectNear(At(image, SIZE / 2 - 4, SIZE - 2), {255, 0, 0, 255}, 0);  // the red half reaches the top
        ExpectNear(At(image, SIZE / 2 + 4, SIZE / 2), {0, 0, 255, 255}, 0);
        ExpectNear(At(image, SIZE - 1, SIZE - 1), {0, 0, 255, 255}, 0);
    }
    // The 3D image scales with it: the lit box of the 64-pixel tests, at half size, fills the same place.
    renderer->SetQuality({1.0f, 1});
    RenderFrame frame = LitBoxFrame(box);
    frame.width = frame.height = SIZE / 2;
    frame.windowWidth = frame.windowHeight = SIZE;
    const Image image = Draw(frame);
    // Stretching a 32-pixel surface to 64 blends neighbouring pixels, hence a wider tolerance than
    // in the full-size test.
    ExpectNear(At(image, 26, 32), {231, 231, 231, 255}, 8);
    ExpectNear(At(image, 38, 32), {51, 51, 51, 255}, 8);
    ExpectNear(At(image, 2, 2), {0, 0, 0, 255}, 1);
}

TEST_F(GLRendererTest, BloomSpillsLightAroundBrightGeometry) {
    const MeshHandle box = renderer->CreateMesh(Primitives::Box(glm::vec3(0.6f)));
    Material white;
    white.lit = false;
    RenderFrame frame = SolidFrame(glm::vec4(0, 0, 0, 1));
    frame.camera.position = {0, 0, -3};
    frame.meshes.push_back({box, glm::mat4(1.0f), &white, false});
    // This pixel is just above the box. It must be black without bloom, or the brightness found
    // below could be the box itself and not its glow.
    const glm::u8vec4 plain = At(Draw(frame), 32, 41);
    frame.bloom = {true, 0.5f, 4.0f};
    const glm::u8vec4 glowing = At(Draw(frame), 32, 41);
    EXPECT_EQ(plain.r, 0);
    EXPECT_GT(glowing.r, 20);
}

TEST_F(GLRendererTest, UiQuadWithHalfAlphaBlendsOverTheScene) {
    RenderFrame frame = SolidFrame(glm::vec4(0, 0, 1, 1));
    UiDraw quad = UiDraw::Quad({8, 8, 48, 48}, glm::vec4(1, 0, 0, 1));
    // Half of the red quad over half of the blue scene gives about 128 red and 127 blue, while the
    // picture's own alpha stays at 255.
    quad.alpha = 0.5f;
    frame.ui.push_back(quad);
    const Image image = Draw(frame);
    ExpectNear(At(image, 32, 32), {128, 0, 127, 255}, 2);
    ExpectNear(At(image, 4, 4), {0, 0, 255, 255}, 0);
}

TEST_F(GLRendererTest, ClippedQuadStaysInsideItsClipRect) {
    RenderFrame frame = SolidFrame(glm::vec4(0, 0, 0, 1));
    // The clip rect starts at (16, 8) and is 16 wide and 32 high, so it covers columns 16 to 31
    // and rows 8 to 39. The probes take the pixels just inside two opposite corners and one just
    // outside each edge.
    frame.ui.push_back(UiDraw::Quad({0, 0, 64, 64}, glm::vec4(0, 1, 0, 1)).ClipTo({16, 8, 16, 32}));
    const Image image = Draw(frame);
    ExpectNear(At(image, 16, 8), {0, 255, 0, 255}, 0);
    ExpectNear(At(image, 31, 39), {0, 255, 0, 255}, 0);
    ExpectNear(At(image, 15, 20), {0, 0, 0, 255}, 0);
    ExpectNear(At(image, 32, 20), {0, 0, 0, 255}, 0);
    ExpectNear(At(image, 20, 40), {0, 0, 0, 255}, 0);
    ExpectNear(At(image, 20, 7), {0, 0, 0, 255}, 0);
}

TEST_F(GLRendererTest, TexturedQuadShowsThePictureUpright) {
    // The first four bytes are the top row of a picture one pixel wide and two high.
    const std::uint8_t topRedBottomGreen[] = {255, 0, 0, 255, 0, 255, 0, 255};
    const TextureHandle texture = renderer->CreateTexture(*Image::FromRgba(1, 2, topRedBottomGreen, 8));
    RenderFrame frame = SolidFrame(glm::vec4(0, 0, 0, 1));
    frame.ui.push_back(UiDraw::Quad({0, 0, 64, 64}, glm::vec4(1), texture));
    const Image image = Draw(frame);
    // Both probes sit near the ends, since the two texels may blend around the middle.
    ExpectNear(At(image, 32, 60), {255, 0, 0, 255}, 1);
    ExpectNear(At(image, 32, 3), {0, 255, 0, 255}, 1);
}

TEST_F(GLRendererTest, TextAndParticlesLeaveTheirMark) {
    const std::unique_ptr<Font> font = Font::Load("/usr/share/fonts/truetype/comfortaa/Comfortaa-Bold.ttf", 24);
    ASSERT_TRUE(font);
    RenderFrame frame = SolidFrame(glm::vec4(0, 0, 0, 1));
    frame.camera.position = {0, 0, -3};
    frame.particles.push_back({{0, 0, 0}, 0.5f, glm::vec4(0, 0, 1, 1)});
    frame.ui.push_back(UiDraw::Text(*font, "II", {4, 8}, glm::vec4(1, 1, 1, 1)));
    const Image image = Draw(frame);
    ExpectNear(At(image, 32, 32), {0, 0, 255, 255}, 2);
    int lit = 0;
    // Counts bright columns along one row through the letters: two upright strokes must give at
    // least two. The scan stops at the measured width, which ties the drawn text to the font's
    // metrics.
    for (int x = 4; x < 4 + font->MeasureWidth("II"); ++x) lit += At(image, x, 14).r > 128 ? 1 : 0;
    EXPECT_GE(lit, 2);
    // Past the end of the text the row is still background.
    EXPECT_EQ(At(image, 40, 14).r, 0);
}

TEST_F(GLRendererTest, FrameWritesAsPngAndReadsBack) {
    RenderFrame frame = SolidFrame(Bytes(10, 20, 30));
    const Image image = Draw(frame);
    const test::TempDir dir;  // of this run alone: other runs may write the same test's picture
    const std::string path = (dir.Path() / "frame.png").string();
    ASSERT_TRUE(image.WritePng(path));
    const std::optional<Image> loaded = Image::LoadPng(path);
    ASSERT_TRUE(loaded.has_value());
    EXPECT_EQ(loaded->Width(), SIZE);
    // PNG is lossless, so the colour must come back exactly; the frame is one flat colour, so the
    // choice of pixel does not matter.
    EXPECT_EQ(loaded->Pixel(5, 5), glm::u8vec4(10, 20, 30, 255));
}

TEST_F(GLRendererTest, FrameFollowsAResizedHeadlessWindow) {
    const MeshHandle box = renderer->CreateMesh(Primitives::Box());
    // The first size is larger than the starting window and the second smaller, so both growing
    // and shrinking are covered.
    for (glm::ivec2 size : {glm::ivec2(96, 80), glm::ivec2(40, 30)}) {
        window->SetSize(size.x, size.y);
        ASSERT_EQ(window->Width(), size.x);
        ASSERT_EQ(window->Height(), size.y);
        RenderFrame frame = SolidFrame(glm::vec4(0, 1, 0, 1));
        // The frame carries its own size, which has to be set to match the window after each
        // resize.
        frame.width = size.x;
        frame.height = size.y;
        frame.meshes.push_back({box, glm::translate(glm::mat4(1.0f), glm::vec3(0, 0, 5)), nullptr, false});
        const Image image = Draw(frame);
        ASSERT_EQ(image.Width(), size.x);
        ExpectNear(image.Pixel(size.x - 1, size.y - 1), {0, 255, 0, 255}, 0);
        // The green background has no red in it, so any red here comes from the box, whose mesh
        // was uploaded before the resizes.
        EXPECT_GT(At(image, size.x / 2, size.y / 2).r, 0);  // the box, drawn by the same context
    }
}

}  // namespace
}  // namespace engine::testing
