// FontMetrics: the metrics of one TrueType font (stb_truetype) at any pixel size.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The metrics of one TrueType font read with stb_truetype, at any pixel size: line height,
// ascent, advances, line widths and word wrap. It needs no GL, so text is laid out the same
// headless as in a window; the renderer may reuse it for its glyph atlas. Advances carry no
// kerning, as glyphs are placed from an atlas one advance at a time.
class FontMetrics {
public:
    // The game's rounded sans-serif (Debian package fonts-comfortaa).
    static constexpr const char* DEFAULT_FONT = "Comfortaa-Bold";
    static constexpr const char* FONT_DIRECTORY = "/usr/share/fonts/truetype/comfortaa";

    struct Line {
        std::string text;
        float width = 0.0f;  // pixels (or canvas units) at the size asked for
    };

    // The font named fontName (a file "<name>.ttf" in FONT_DIRECTORY), loaded once. An
    // unknown or unreadable font logs an error once and falls back to the default font; if
    // that is missing too, to rough fixed proportions so layout still works.
    // A name that is not a valid asset key ("../x", "/x") is never opened: it falls back too.
    static const FontMetrics& Get(std::string_view fontName);
    // The font file for a name, or "" when the name is rejected.
    static std::string PathFor(std::string_view fontName);

    ~FontMetrics();
    FontMetrics(const FontMetrics&) = delete;
    FontMetrics& operator=(const FontMetrics&) = delete;

    bool IsLoaded() const { return loaded; }
    const std::string& Name() const { return name; }
    const std::string& Path() const { return path; }
    // The font file's bytes (empty for the fallback), for building a glyph atlas.
    const std::vector<unsigned char>& Data() const { return data; }

    // All in pixels for an em size of `size` pixels (the "font size").
    float Ascent(float size) const { return ascent * size; }
    float Descent(float size) const { return descent * size; }  // below the baseline, positive
    float LineHeight(float size) const { return (ascent + descent + lineGap) * size; }
    float Advance(char32_t codepoint, float size) const;
    // Width of one line of UTF-8 text; a newline ends the measure.
    float Measure(std::string_view text, float size) const;
    // Hard breaks at '\n'; soft breaks at spaces (the breaking space is dropped); a word wider
    // than the box is broken between characters. maxWidth <= 0 breaks at '\n' only. Empty text
    // gives no lines.
    std::vector<Line> WrapLines(std::string_view text, float size, float maxWidth) const;

    // Invalid bytes decode as U+FFFD.
    static std::vector<char32_t> DecodeUtf8(std::string_view text);

private:
    struct Impl;
    struct Codepoint {
        char32_t value;
        size_t offset;  // bytes into the text
        size_t length;  // bytes
    };
    static std::vector<Codepoint> Decode(std::string_view text);
    FontMetrics() = default;
    bool Load(const std::string& fontName, const std::string& filePath);
    float UnitAdvance(char32_t codepoint) const;  // per pixel of em size
    float FontAdvance(char32_t codepoint) const;  // straight from the font file
    void WrapParagraph(std::string_view paragraph, float size, float maxWidth, std::vector<Line>& out) const;

    std::unique_ptr<Impl> impl;
    std::string name;
    std::string path;
    std::vector<unsigned char> data;
    bool loaded = false;
    // Per pixel of em size; the fallback's rough proportions until a font is loaded.
    float ascent = 0.8f;
    float descent = 0.2f;
    float lineGap = 0.0f;
    float asciiAdvance[128] = {};
};

}  // namespace engine
