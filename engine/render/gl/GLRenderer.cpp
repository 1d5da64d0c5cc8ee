// The OpenGL 3.3 core backend.
#include "engine/render/gl/GLRenderer.h"

#include "engine/core/Log.h"
#include "engine/render/gl/GLShaders.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace engine {

namespace {
// Draws a frame in stages: the 3D image, either straight into the output or by way of sceneTarget,
// resolveTarget, bloom and Blit; then the UI; then, if the surface has its own target, a scaling
// copy to the window. The output is framebuffer 0 or surfaceTarget, passed down as a plain id.
// Create checks the context before the constructor runs, since constructing the members already
// makes GL calls. SetQuality stores the request, and Render turns it into what this driver gets
// through QualityToDraw.
constexpr float MIN_RENDER_SCALE = 0.1f;
constexpr float MAX_RENDER_SCALE = 2.0f;
constexpr float SCALE_EPSILON = 1e-4f;

constexpr int SOFTWARE_MMAP_THRESHOLD = 32 << 20;   // bytes, glibc's largest
constexpr int SOFTWARE_TRIM_THRESHOLD = 256 << 20;  // bytes

// Software GL (Mesa llvmpipe) allocates large vertex buffers for every draw. glibc serves
// them with mmap and unmaps them on free, so each draw faulted fresh pages in, which took
// most of a frame. Raising the thresholds keeps those buffers in the heap for reuse.
void KeepDriverBuffersInHeap(const std::string& device) {
#ifdef __GLIBC__
    if (device.find("llvmpipe") == std::string::npos && device.find("softpipe") == std::string::npos) return;
    // mallopt acts on the whole process, so it is called only for the drivers tested above.
    mallopt(M_MMAP_THRESHOLD, SOFTWARE_MMAP_THRESHOLD);
    mallopt(M_TRIM_THRESHOLD, SOFTWARE_TRIM_THRESHOLD);
#else
    (void)device;
#endif
}

// Rounds to nearest and never returns less than 1: 1919 at 0.5 gives 960, and 3 at 0.1 gives 1.
int ScaledSize(int size, float scale) { return std::max(1, static_cast<int>(std::lround(static_cast<float>(size) * scale))); }

void BindOutput(GLuint output, int width, int height) {
    glBindFramebuffer(GL_FRAMEBUFFER, output);
    glViewport(0, 0, width, height);
}
}  // namespace

bool GLRenderer::IsSoftwareRasteriser(const std::string& device) {
    for (const char* name : {"llvmpipe", "softpipe", "SwiftShader"})
        if (device.find(name) != std::string::npos) return true;
    return false;
}

RenderQuality GLRenderer::QualityToDraw(const std::string& device, const RenderQuality& asked, int maxSamples) {
    RenderQuality drawn = asked;
    // The inner max keeps the upper bound from falling below the lower one, which std::clamp
    // forbids. On a hardware driver with maxSamples 4, asking for 8 gives 4 and asking for 0 gives
    // 1.
    drawn.msaaSamples = IsSoftwareRasteriser(device) ? 1 : std::clamp(asked.msaaSamples, 1, std::max(1, maxSamples));
    return drawn;
}

std::unique_ptr<GLRenderer> GLRenderer::Create() {
    // The context is tested first, as the version query needs one.
    if (SDL_GL_GetCurrentContext() == nullptr || epoxy_gl_version() < 33) {
        Log::Error("GL renderer needs a current OpenGL 3.3 context");
        return nullptr;
    }
    std::unique_ptr<GLRenderer> renderer(new GLRenderer());
    KeepDriverBuffersInHeap(renderer->deviceName);
    // The constructor drops the result of blit.Build, so a failed shader shows up here as an
    // invalid program.
    if (!renderer->scene.IsValid() || !renderer->ui.IsValid() || !renderer->bloom.IsValid() || !renderer->blit.IsValid()) {
        Log::Error("GL renderer shaders failed to build");
        return nullptr;
    }
    return renderer;
}

GLRenderer::GLRenderer() {
    blit.Build("blit", shaders::FULLSCREEN_VERTEX, shaders::BLIT_FRAGMENT);
    glGenVertexArrays(1, &emptyVao);
    glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
    const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    deviceName = name != nullptr ? name : "";
}

GLRenderer::~GLRenderer() { glDeleteVertexArrays(1, &emptyVao); }

void GLRenderer::SetQuality(const RenderQuality& value) {
    quality.renderScale = std::clamp(value.renderScale, MIN_RENDER_SCALE, MAX_RENDER_SCALE);
    // No upper limit is applied here; QualityToDraw brings in the driver's.
    quality.msaaSamples = std::max(1, value.msaaSamples);
}

void GLRenderer::Render(const RenderFrame& frame) {
    if (frame.width <= 0 || frame.height <= 0) return;
    const int windowWidth = frame.windowWidth > 0 ? frame.windowWidth : frame.width;
    const int windowHeight = frame.windowHeight > 0 ? frame.windowHeight : frame.height;
    // Where the surface cannot have a target of its own it is drawn into the window's corner.
    const bool apart = windowWidth != frame.width || windowHeight != frame.height;
    if (!apart) surfaceTarget.Release();
    // It has depth because the scene may be drawn straight into it, and no samples because GL
    // allows a scaling blit only from a single-sample source. If it cannot be made, output stays
    // 0.
    const bool scaled = apart && surfaceTarget.Ensure(frame.width, frame.height, 0, true);
    const GLuint output = scaled ? surfaceTarget.Id() : 0;
    const RenderQuality drawn = DrawnQuality();
    const bool direct = std::abs(drawn.renderScale - 1.0f) < SCALE_EPSILON && drawn.msaaSamples <= 1 && !frame.bloom.enabled;
    // DrawOffscreen touches output only in its final Blit, so after a false the scene can be drawn
    // directly with nothing left over from the attempt.
    if (direct || !DrawOffscreen(frame, drawn, output)) {
        BindOutput(output, frame.width, frame.height);
        scene.Draw(frame, frame.width, frame.height, meshes);
    }
    BindOutput(output, frame.width, frame.height);
    ui.Draw(frame.ui, frame.width, frame.height, textures);
    if (scaled) {
        // Filtered like a display's scaler: the surface fills the window, stretched if the
        // shapes differ.
        glBindFramebuffer(GL_READ_FRAMEBUFFER, output);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
        glBlitFramebuffer(0, 0, frame.width, frame.height, 0, 0, windowWidth, windowHeight, GL_COLOR_BUFFER_BIT, GL_LINEAR);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
    }
    lastWidth = windowWidth;
    lastHeight = windowHeight;
}

// False when a target cannot be made; the caller then draws straight into the output.
bool GLRenderer::DrawOffscreen(const RenderFrame& frame, const RenderQuality& drawn, GLuint output) {
    const int width = ScaledSize(frame.width, drawn.renderScale);
    const int height = ScaledSize(frame.height, drawn.renderScale);
    const int samples = drawn.msaaSamples;
    if (!sceneTarget.Ensure(width, height, samples > 1 ? samples : 0, true)) return false;
    sceneTarget.Bind();
    scene.Draw(frame, width, height, meshes);
    // This is 0 for a multisampled target; the resolve below then supplies the image.
    GLuint image = sceneTarget.Texture();
    if (samples > 1) {
        if (!resolveTarget.Ensure(width, height, 0, false)) return false;
        sceneTarget.ResolveInto(resolveTarget);
        image = resolveTarget.Texture();
    }
    const GLuint glow = frame.bloom.enabled ? bloom.Apply(image, width, height, frame.bloom) : 0;
    // The viewport does the scaling: at render scale 0.5 a 960x540 image is stretched over a
    // 1920x1080 output.
    Blit(image, glow, frame.bloom.intensity, output, frame.width, frame.height);
    return true;
}

void GLRenderer::Blit(GLuint image, GLuint glow, float glowIntensity, GLuint output, int width, int height) {
    BindOutput(output, width, height);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    blit.Use();
    // Unit 1 is filled first so that unit 0 is the active one when the method ends.
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, glow != 0 ? glow : textures.White());
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, image);
    glUniform1i(blit.Location("uScene"), 0);
    glUniform1i(blit.Location("uBloom"), 1);
    glUniform1f(blit.Location("uBloomIntensity"), glow != 0 ? glowIntensity : 0.0f);
    // The core profile refuses a draw without a bound VAO. This one has no attributes, so the
    // vertex shader has to work out its three corners by itself.
    glBindVertexArray(emptyVao);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
}

std::optional<Image> GLRenderer::ReadFrame() {
    if (lastWidth <= 0 || lastHeight <= 0) return std::nullopt;
    Image image(lastWidth, lastHeight);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    // Writes width * height * 4 bytes, so the Image must hold as many: 800x600 takes 1920000.
    glReadPixels(0, 0, lastWidth, lastHeight, GL_RGBA, GL_UNSIGNED_BYTE, image.Bytes().data());
    image.FlipVertically();  // GL rows run bottom-up
    // The window surface may carry no alpha channel; a frame on screen is opaque.
    for (std::size_t i = 3; i < image.Bytes().size(); i += 4) image.Bytes()[i] = 255;
    return image;
}

}  // namespace engine
