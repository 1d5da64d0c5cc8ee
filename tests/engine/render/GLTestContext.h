// A headless window with a GL renderer for tests that draw real frames; tests skip when
// the machine cannot give a GL 3.3 context.
#pragma once

#include "engine/render/gl/GLRenderer.h"
#include "tests/support/HeadlessWindow.h"

#include <gtest/gtest.h>

#include <glm/ext/vector_uint4_sized.hpp>

#include <cstdlib>
#include <memory>

namespace engine::testing {

class GLTestContext : public ::testing::Test {
protected:
    static constexpr int SIZE = 64;  // pixels, square

    void SetUp() override {
        if (window) renderer = GLRenderer::Create();
        if (!renderer) GTEST_SKIP() << ::test::NO_GL_CONTEXT;
    }

    void TearDown() override {
        renderer.reset();
        window.reset();
    }

    // A frame of the test size with a solid clear colour and no light or draws.
    static RenderFrame SolidFrame(glm::vec4 clear) {
        RenderFrame frame;
        frame.width = SIZE;
        frame.height = SIZE;
        frame.camera.clearMode = ClearMode::SolidColor;
        frame.camera.backgroundColor = clear;
        return frame;
    }

    Image Draw(const RenderFrame& frame) {
        renderer->Render(frame);
        std::optional<Image> image = renderer->ReadFrame();
        EXPECT_TRUE(image.has_value());
        return image ? *image : Image();
    }

    // Pixel at (x, y) counted from the bottom-left, like UI coordinates.
    static glm::u8vec4 At(const Image& image, int x, int y) { return image.Pixel(x, image.Height() - 1 - y); }

    static void ExpectNear(glm::u8vec4 actual, glm::u8vec4 expected, int tolerance) {
        for (int c = 0; c < 3; ++c) {
            EXPECT_NEAR(actual[c], expected[c], tolerance) << "channel " << c << " of (" << int(actual.r) << ", "
                                                           << int(actual.g) << ", " << int(actual.b) << ")";
        }
    }

    ::test::HeadlessWindow headless{SIZE, SIZE};  // declared first: outlives the renderer
    std::unique_ptr<Window>& window = headless.window;
    std::unique_ptr<GLRenderer> renderer;
};

}  // namespace engine::testing
