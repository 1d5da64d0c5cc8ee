// Draws the frame's UI list on top of the 3D image: quads and text glyphs become one vertex
// stream, cut into batches only where the texture changes, so the list order is kept.
#pragma once

#include "engine/render/RenderFrame.h"
#include "engine/render/gl/GLProgram.h"
#include "engine/render/gl/GLStreamBuffer.h"
#include "engine/render/gl/GLTextureStore.h"

#include <vector>

namespace engine {

class GLUiPass {
public:
    GLUiPass();
    GLUiPass(const GLUiPass&) = delete;
    GLUiPass& operator=(const GLUiPass&) = delete;

    bool IsValid() const { return program.IsValid(); }
    // Draws into the bound framebuffer, whose size is width x height pixels.
    void Draw(const std::vector<UiDraw>& ui, int width, int height, GLTextureStore& textures);

private:
    struct UiVertex {
        glm::vec2 position;
        glm::vec2 uv;
        glm::vec4 color;
        glm::vec4 clip;  // x0, y0, x1, y1
    };
    struct Batch {
        GLuint texture;
        GLsizei first;
        GLsizei count;
    };
    void AddQuad(const std::array<glm::vec2, 4>& corners, const Rect& uv, glm::vec4 color, glm::vec4 clip, GLuint texture);
    void AddText(const UiDraw& draw, glm::vec4 color, glm::vec4 clip, GLTextureStore& textures);

    GLProgram program;
    GLStreamBuffer stream;
    std::vector<UiVertex> vertices;
    std::vector<Batch> batches;
};

}  // namespace engine
