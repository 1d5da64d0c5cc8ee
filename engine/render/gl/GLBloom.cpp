// The bloom pass of the GL backend.
#include "engine/render/gl/GLBloom.h"

#include "engine/render/gl/GLShaders.h"

#include <algorithm>

namespace engine {

namespace {
// Extracts the bright parts of a source texture into a smaller target, then blurs them back and
// forth between two targets. Apply runs the whole chain and returns a texture that stays owned by
// this object and is overwritten by the next call.
constexpr int DOWNSCALE = 4;
constexpr int BLUR_ROUNDS = 1;  // each round is two passes; software GL pays a flush per pass
}  // namespace

GLBloom::GLBloom() {
    bright.Build("bloom-bright", shaders::FULLSCREEN_VERTEX, shaders::BRIGHT_FRAGMENT);
    blur.Build("bloom-blur", shaders::FULLSCREEN_VERTEX, shaders::BLUR_FRAGMENT);
    // A core profile needs a bound vertex array even for draws that read no attributes.
    glGenVertexArrays(1, &emptyVao);
}

GLBloom::~GLBloom() { glDeleteVertexArrays(1, &emptyVao); }

GLuint GLBloom::Apply(GLuint source, int width, int height, const BloomSettings& settings) {
    // 1280 x 720 becomes 320 x 180; the floor of 1 keeps tiny sources from giving an empty target.
    const int w = std::max(1, width / DOWNSCALE);
    const int h = std::max(1, height / DOWNSCALE);
    if (!ping.Ensure(w, h, 0, false) || !pong.Ensure(w, h, 0, false)) return 0;
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glBindVertexArray(emptyVao);
    ping.Bind();
    bright.Use();
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, source);
    glUniform1i(bright.Location("uSource"), 0);
    // This texel size is the source's, not the smaller target's.
    glUniform2f(bright.Location("uTexel"), 1.0f / static_cast<float>(width), 1.0f / static_cast<float>(height));
    glUniform1f(bright.Location("uThreshold"), settings.threshold);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    // Two passes per round bring the result back to ping, whatever the round count.
    for (int round = 0; round < BLUR_ROUNDS; ++round) {
        Blur(ping, pong, {1.0f / static_cast<float>(w), 0.0f});
        Blur(pong, ping, {0.0f, 1.0f / static_cast<float>(h)});
    }
    glBindVertexArray(0);
    return ping.Texture();
}

// The targets must differ, as a texture cannot be sampled while being drawn into. Relies on Apply
// for the vertex array and texture unit 0.
void GLBloom::Blur(const GLFramebuffer& from, const GLFramebuffer& to, glm::vec2 step) {
    to.Bind();
    blur.Use();
    glBindTexture(GL_TEXTURE_2D, from.Texture());
    glUniform1i(blur.Location("uSource"), 0);
    glUniform2f(blur.Location("uStep"), step.x, step.y);
    glDrawArrays(GL_TRIANGLES, 0, 3);
}

}  // namespace engine
