// Off-screen colour targets.
#include "engine/render/gl/GLFramebuffer.h"

#include "engine/core/Log.h"

namespace engine {

// Allocates a render target's GL objects on demand, draws into it and copies its colour elsewhere.
// Ensure returns early when nothing changed; otherwise it drops the old objects and builds new
// ones, so a texture id taken earlier is stale after a resize. A failed build ends in Release, and
// the zeroed ids make the next Ensure start afresh. A rebuild and ResolveInto both leave
// framebuffer 0 bound, so callers bind their own target afterwards.
bool GLFramebuffer::Ensure(int w, int h, int s, bool depth) {
    if (fbo != 0 && w == width && h == height && s == samples && depth == hasDepth) return true;
    Release();
    width = w;
    height = h;
    samples = s;
    hasDepth = depth;
    glGenFramebuffers(1, &fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    if (samples > 1) {
        glGenRenderbuffers(1, &colorBuffer);
        glBindRenderbuffer(GL_RENDERBUFFER, colorBuffer);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, width, height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colorBuffer);
    } else {
        glGenTextures(1, &texture);
        glBindTexture(GL_TEXTURE_2D, texture);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);
    }
    if (depth) {
        glGenRenderbuffers(1, &depthBuffer);
        glBindRenderbuffer(GL_RENDERBUFFER, depthBuffer);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples > 1 ? samples : 0, GL_DEPTH_COMPONENT24, width, height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depthBuffer);
    }
    const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        Log::Error("Off-screen target {0}x{1} ({2} samples) is not complete: {3}", width, height, samples, status);
        Release();
        return false;
    }
    return true;
}

void GLFramebuffer::Release() {
    if (texture != 0) glDeleteTextures(1, &texture);
    if (colorBuffer != 0) glDeleteRenderbuffers(1, &colorBuffer);
    if (depthBuffer != 0) glDeleteRenderbuffers(1, &depthBuffer);
    if (fbo != 0) glDeleteFramebuffers(1, &fbo);
    // Zeroed ids make a second Release do nothing, as when the destructor runs after an explicit
    // one.
    fbo = texture = colorBuffer = depthBuffer = 0;
    width = height = samples = 0;
}

void GLFramebuffer::Bind() const {
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    // The viewport is not part of a framebuffer's state, so it is set with the bind; otherwise
    // drawing would keep the last target's size.
    glViewport(0, 0, width, height);
}

void GLFramebuffer::ResolveInto(const GLFramebuffer& target) const {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, target.fbo);
    // GL rejects a resolve whose two rectangles differ in size: a 4-sample 800x600 source needs an
    // 800x600 target. Depth is not copied.
    glBlitFramebuffer(0, 0, width, height, 0, 0, target.width, target.height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

}  // namespace engine
