// A TrueType font at one pixel size: metrics, measuring and word wrap (usable without GL,
// so the UI can size text headless) and a glyph atlas baked with stb_truetype that the
// renderer uploads when text in this font is first drawn.
#pragma once

#include "engine/core/Rect.h"
#include "engine/render/Image.h"

#include <glm/vec2.hpp>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine {

struct Glyph {
    glm::vec2 offset{0.0f};  // bottom-left of the bitmap from the pen on the baseline, y up
    glm::vec2 size{0.0f};    // bitmap size in pixels
    Rect uv;                 // in the atlas, (0, 0) its bottom-left corner, (1, 1) top-right
    float advance = 0.0f;    // pen step in pixels
};

class Font {
public:
    // The pixel size is the em size (a "font size" in UI terms). Null (with an error log)
    // when the file is missing or not a TrueType font.
    static std::unique_ptr<Font> Load(const std::string& path, float pixelSize);
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    float PixelSize() const { return pixelSize; }
    float Ascent() const { return ascent; }    // pixels above the baseline
    float Descent() const { return descent; }  // pixels below the baseline, positive
    float LineHeight() const { return lineHeight; }

    // A character outside the atlas measures and draws as '?'.
    float Advance(char32_t codepoint) const;
    const Glyph& GlyphFor(char32_t codepoint) const;
    // Width of one line of UTF-8 text; a newline ends the measure.
    float MeasureWidth(std::string_view text) const;
    // Lines for a box of maxWidth pixels: hard breaks at '\n', soft breaks at spaces (the
    // breaking spaces are dropped), a word wider than the box broken between characters.
    // maxWidth <= 0 breaks at '\n' only. Empty text gives no lines.
    std::vector<std::string> WrapLines(std::string_view text, float maxWidth) const;
    // Lines times lineSpacing times LineHeight: what a text box of maxWidth needs.
    float PreferredHeight(std::string_view text, float maxWidth, float lineSpacing = 1.0f) const;

    const Image& Atlas() const { return atlas; }
    // Unique for the life of the process, so renderers can cache the atlas texture.
    std::uint64_t Id() const { return id; }

    static std::vector<char32_t> DecodeUtf8(std::string_view text);

private:
    Font() = default;
    bool Bake(const std::string& path);

    float pixelSize = 0.0f;
    float ascent = 0.0f;
    float descent = 0.0f;
    float lineHeight = 0.0f;
    std::uint64_t id = 0;
    Image atlas;
    std::unordered_map<char32_t, Glyph> glyphs;
    Glyph fallback;
};

}  // namespace engine
