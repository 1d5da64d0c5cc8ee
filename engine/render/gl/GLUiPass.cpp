// The UI pass of the GL backend.
#include "engine/render/gl/GLUiPass.h"

#include "engine/render/gl/GLShaders.h"

#include <algorithm>
#include <cstddef>

namespace engine {

namespace {
// Lies far beyond window coordinates, so unclipped quads go through the same tests as clipped
// ones.
constexpr float NO_CLIP = 1e9f;

void* Offset(std::size_t bytes) { return reinterpret_cast<void*>(bytes); }

// True when the quad's bounding box misses the clip rectangle entirely.
bool OutsideClip(const std::array<glm::vec2, 4>& corners, glm::vec4 clip) {
    // Corners may come in any arrangement, such as a rotated quad, so the box is taken over all
    // four.
    glm::vec2 lo = corners[0];
    glm::vec2 hi = corners[0];
    for (const glm::vec2& c : corners) {
        lo = glm::min(lo, c);
        hi = glm::max(hi, c);
    }
    // Merely touching an edge counts as outside, since such a quad covers no area within the
    // rectangle.
    return hi.x <= clip.x || hi.y <= clip.y || lo.x >= clip.z || lo.y >= clip.w;
}
}  // namespace

GLUiPass::GLUiPass() {
    program.Build("ui", shaders::UI_VERTEX, shaders::UI_FRAGMENT);
    stream.BindForLayout();
    const auto stride = static_cast<GLsizei>(sizeof(UiVertex));
    // Component counts and offsets are listed by attribute location and must match locations 0 to
    // 3 of UI_VERTEX.
    const GLint sizes[4] = {2, 2, 4, 4};
    const std::size_t offsets[4] = {offsetof(UiVertex, position), offsetof(UiVertex, uv), offsetof(UiVertex, color),
                                    offsetof(UiVertex, clip)};
    for (GLuint at = 0; at < 4; ++at) {
        glEnableVertexAttribArray(at);
        glVertexAttribPointer(at, sizes[at], GL_FLOAT, GL_FALSE, stride, Offset(offsets[at]));
    }
    glBindVertexArray(0);
}

// Corners must run bottom left, bottom right, top right, top left, the order in which the texture
// coordinates are paired with them.
void GLUiPass::AddQuad(const std::array<glm::vec2, 4>& corners, const Rect& uv, glm::vec4 color, glm::vec4 clip, GLuint texture) {
    // Has to come before the batch check, or a dropped quad could leave an empty batch and split a
    // run of one texture.
    if (OutsideClip(corners, clip)) return;
    if (batches.empty() || batches.back().texture != texture) {
        // Two quads of texture A followed by one of B give the batches (A, 0, 12) and (B, 12, 6).
        batches.push_back({texture, static_cast<GLsizei>(vertices.size()), 0});
    }
    // Texture rows are stored top-down, so the picture's bottom (v = 0) is t = 1.
    const glm::vec2 uvs[4] = {{uv.x, 1.0f - uv.y}, {uv.XMax(), 1.0f - uv.y}, {uv.XMax(), 1.0f - uv.YMax()}, {uv.x, 1.0f - uv.YMax()}};
    for (int k : {0, 1, 2, 0, 2, 3}) vertices.push_back({corners[k], uvs[k], color, clip});
    batches.back().count += 6;
}

// Needs a font that is not null, which Draw checks. Each glyph becomes a quad placed relative to a
// pen that moves along the baseline.
void GLUiPass::AddText(const UiDraw& draw, glm::vec4 color, glm::vec4 clip, GLTextureStore& textures) {
    const Font& font = *draw.font;
    const GLuint atlas = textures.FontAtlas(font);
    glm::vec2 pen = draw.baseline;
    for (char32_t c : Font::DecodeUtf8(draw.text)) {
        if (c == U'\n') {
            // Back to the starting x and one line down; y grows upwards, so the line height is
            // subtracted.
            pen = {draw.baseline.x, pen.y - font.LineHeight()};
            continue;
        }
        const Glyph& glyph = font.GlyphFor(c);
        // A glyph without area, such as a space may be, adds no quad but still advances the pen.
        if (glyph.size.x > 0.0f && glyph.size.y > 0.0f) {
            const glm::vec2 lo = pen + glyph.offset;
            const glm::vec2 hi = lo + glyph.size;
            AddQuad({lo, glm::vec2(hi.x, lo.y), hi, glm::vec2(lo.x, hi.y)}, glyph.uv, color, clip, atlas);
        }
        pen.x += font.Advance(c);
    }
}

void GLUiPass::Draw(const std::vector<UiDraw>& ui, int width, int height, GLTextureStore& textures) {
    vertices.clear();
    batches.clear();
    for (const UiDraw& draw : ui) {
        // Only the draw's alpha is clamped; it then multiplies the alpha of the colour.
        const glm::vec4 color = draw.color * glm::vec4(1.0f, 1.0f, 1.0f, std::clamp(draw.alpha, 0.0f, 1.0f));
        if (color.a <= 0.0f) continue;
        const glm::vec4 clip = draw.clipped ? glm::vec4(draw.clip.x, draw.clip.y, draw.clip.XMax(), draw.clip.YMax())
                                            : glm::vec4(-NO_CLIP, -NO_CLIP, NO_CLIP, NO_CLIP);
        if (draw.kind == UiDraw::Kind::Text) {
            if (draw.font != nullptr) AddText(draw, color, clip, textures);
        } else {
            AddQuad(draw.corners, draw.uv, color, clip, textures.Find(draw.texture));
        }
    }
    // With nothing to show, no GL state is touched.
    if (vertices.empty()) return;
    stream.Upload(vertices.data(), vertices.size() * sizeof(UiVertex));

    // List order alone decides what lies on top. The depth test is left off afterwards; the scene
    // pass enables it itself before drawing.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    program.Use();
    glUniform2f(program.Location("uScreenSize"), static_cast<float>(width), static_cast<float>(height));
    glUniform1i(program.Location("uTexture"), 0);
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(stream.VertexArray());
    for (const Batch& batch : batches) {
        glBindTexture(GL_TEXTURE_2D, batch.texture);
        glDrawArrays(GL_TRIANGLES, batch.first, batch.count);
    }
    glBindVertexArray(0);
    glDisable(GL_BLEND);
}

}  // namespace engine
