// An off-screen colour target (RGBA8) with an optional depth buffer. Multisampled targets
// keep colour in a renderbuffer and must be resolved into a single-sample one to be read.
#pragma once

#include <epoxy/gl.h>

namespace engine {

class GLFramebuffer {
public:
    GLFramebuffer() = default;
    ~GLFramebuffer() { Release(); }
    GLFramebuffer(const GLFramebuffer&) = delete;
    GLFramebuffer& operator=(const GLFramebuffer&) = delete;

    // Keeps the present buffers when size, samples and depth are unchanged. False (with an
    // error log) when the driver cannot complete the framebuffer.
    bool Ensure(int width, int height, int samples, bool depth);
    void Release();
    void Bind() const;
    // Copies colour into a single-sample target of the same size (resolving samples).
    void ResolveInto(const GLFramebuffer& target) const;

    GLuint Texture() const { return texture; }  // 0 for multisampled targets
    GLuint Id() const { return fbo; }
    int Width() const { return width; }
    int Height() const { return height; }

private:
    GLuint fbo = 0;
    GLuint texture = 0;
    GLuint colorBuffer = 0;
    GLuint depthBuffer = 0;
    int width = 0;
    int height = 0;
    int samples = 0;
    bool hasDepth = false;
};

}  // namespace engine
