// The bloom pass: bright parts of the 3D image, shrunk to a quarter, blurred; the result is
// added back by the final blit.
#pragma once

#include "engine/render/RenderFrame.h"
#include "engine/render/gl/GLFramebuffer.h"
#include "engine/render/gl/GLProgram.h"

namespace engine {

class GLBloom {
public:
    GLBloom();
    ~GLBloom();
    GLBloom(const GLBloom&) = delete;
    GLBloom& operator=(const GLBloom&) = delete;

    bool IsValid() const { return bright.IsValid() && blur.IsValid(); }
    // The glow texture for a source of width x height; 0 when the targets cannot be made.
    GLuint Apply(GLuint source, int width, int height, const BloomSettings& settings);

private:
    void Blur(const GLFramebuffer& from, const GLFramebuffer& to, glm::vec2 step);

    GLProgram bright;
    GLProgram blur;
    GLFramebuffer ping;
    GLFramebuffer pong;
    GLuint emptyVao = 0;
};

}  // namespace engine
