// Font loading with stb_truetype (the implementation comes from libstb) and text measuring.
#include "engine/ui/FontMetrics.h"

#include <stb/stb_truetype.h>

#include <fstream>
#include <iterator>
#include <map>
#include <unordered_map>

#include "engine/assets/Resources.h"
#include "engine/core/Log.h"

namespace engine {

namespace {
// Turns a font name into cached metrics and uses them to decode, measure and wrap UTF-8 text. Get
// looks the name up in one process-wide cache and, on a miss, has Load read the file and store its
// vertical metrics and ASCII advances for an em size of 1. Measuring and wrapping go through
// Decode and UnitAdvance, then scale by the size asked for. An entry whose loading failed has no
// Impl, and that null pointer is what switches UnitAdvance to the fixed fallback width.
constexpr float FALLBACK_ADVANCE = 0.5f;  // of the em size, when no font file could be read

// Built on the first call. The transparent std::less<> lets Get search with a string_view without
// making a string.
std::map<std::string, std::unique_ptr<FontMetrics>, std::less<>>& Cache() {
    static std::map<std::string, std::unique_ptr<FontMetrics>, std::less<>> cache;
    return cache;
}
}  // namespace

// Keeps the stb type out of the header. The advance map is mutable because const measuring calls
// fill it.
struct FontMetrics::Impl {
    stbtt_fontinfo info{};
    float emScale = 0.0f;  // font units -> pixels at an em size of 1
    mutable std::unordered_map<char32_t, float> advances;  // beyond ASCII, filled on demand
};

// Defined here because unique_ptr can only delete Impl where the type is complete.
FontMetrics::~FontMetrics() = default;

std::string FontMetrics::PathFor(std::string_view fontName) {
    // A font name comes from data files: the same rule as asset keys keeps it in the folder.
    if (!Resources::IsValidKey(fontName)) return {};
    return std::string(FONT_DIRECTORY) + "/" + std::string(fontName) + ".ttf";
}

const FontMetrics& FontMetrics::Get(std::string_view fontName) {
    auto& cache = Cache();
    // Done before the lookup, so an empty name and the default name share one cache entry.
    if (fontName.empty()) fontName = DEFAULT_FONT;
    if (auto it = cache.find(fontName); it != cache.end()) return *it->second;
    std::unique_ptr<FontMetrics> font(new FontMetrics());
    const std::string path = PathFor(fontName);
    if (path.empty() || !font->Load(std::string(fontName), path)) {
        if (fontName == DEFAULT_FONT) {
            Log::Error("Font '{0}' not found at {1}; text is measured with fixed proportions", fontName, path);
        } else {
            if (path.empty()) Log::Error("Font name '{0}' is rejected (fonts stay inside {1}); using {2}", fontName, FONT_DIRECTORY, DEFAULT_FONT);
            else Log::Error("Font '{0}' not found at {1}; using {2}", fontName, path, DEFAULT_FONT);
            // The nested call goes one level deep at most, since the default font takes the branch
            // above.
            const FontMetrics& fallback = Get(DEFAULT_FONT);
            // Loads the default's file again into this entry, which therefore owns its own bytes.
            if (fallback.IsLoaded()) font->Load(fallback.Name(), fallback.Path());
        }
        // Load set the default's name; the entry goes back to the name asked for, while Path still
        // gives the file in use.
        font->name = std::string(fontName);
    }
    // The reference outlives the move below: only the pointer moves into the map, not the object.
    // Failed names are stored too, which is why their error is logged once.
    const FontMetrics& result = *font;
    cache.emplace(std::string(fontName), std::move(font));
    return result;
}

// Members are assigned only after stb has accepted the file, so a failed load leaves the fallback
// proportions in place.
bool FontMetrics::Load(const std::string& fontName, const std::string& filePath) {
    std::ifstream in(filePath, std::ios::binary);
    if (!in) return false;
    std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto state = std::make_unique<Impl>();
    int offset = stbtt_GetFontOffsetForIndex(bytes.data(), 0);
    if (bytes.empty() || offset < 0 || !stbtt_InitFont(&state->info, bytes.data(), offset)) return false;
    data = std::move(bytes);
    // stbtt keeps a pointer into the bytes; the vector's buffer survives the move above.
    state->info.data = data.data();
    // With 1000 units per em, an advance of 600 units becomes 0.6, or 12 pixels at size 20.
    state->emScale = stbtt_ScaleForMappingEmToPixels(&state->info, 1.0f);
    int a = 0, d = 0, gap = 0;
    stbtt_GetFontVMetrics(&state->info, &a, &d, &gap);
    ascent = static_cast<float>(a) * state->emScale;
    // The font gives the descent as a negative number below the baseline; the sign is turned so
    // LineHeight can add it.
    descent = static_cast<float>(-d) * state->emScale;
    lineGap = static_cast<float>(gap) * state->emScale;
    // Must come before the ASCII table is filled, because FontAdvance reads the scale and font
    // info through impl.
    impl = std::move(state);
    name = fontName;
    path = filePath;
    loaded = true;
    for (char32_t c = 0; c < 128; ++c) asciiAdvance[c] = FontAdvance(c);
    return true;
}

// Needs a loaded font, as impl is not checked. A codepoint the font lacks gets the advance of
// glyph 0, its missing-glyph shape.
float FontMetrics::FontAdvance(char32_t codepoint) const {
    int advance = 0, bearing = 0;
    stbtt_GetCodepointHMetrics(&impl->info, static_cast<int>(codepoint), &advance, &bearing);
    return static_cast<float>(advance) * impl->emScale;
}

float FontMetrics::UnitAdvance(char32_t codepoint) const {
    if (!impl) return FALLBACK_ADVANCE;
    if (codepoint < 128) return asciiAdvance[codepoint];
    auto it = impl->advances.find(codepoint);
    if (it == impl->advances.end()) it = impl->advances.emplace(codepoint, FontAdvance(codepoint)).first;
    return it->second;
}

float FontMetrics::Advance(char32_t codepoint, float size) const { return UnitAdvance(codepoint) * size; }

std::vector<FontMetrics::Codepoint> FontMetrics::Decode(std::string_view text) {
    std::vector<Codepoint> out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        auto lead = static_cast<unsigned char>(text[i]);
        // Counts the continuation bytes from the lead's high bits: 0xC3 >> 5 is 6, so one follows.
        // 4 marks a byte that cannot start a sequence.
        size_t extra = lead < 0x80 ? 0 : (lead >> 5) == 0x6 ? 1 : (lead >> 4) == 0xE ? 2 : (lead >> 3) == 0x1E ? 3 : 4;
        // The mask keeps the lead's payload bits. For 0xC3 0xA9 it leaves 3, and the loop makes (3
        // << 6) | 0x29 = 0xE9.
        char32_t cp = extra == 0 ? lead : (lead & (0x3F >> extra));
        bool valid = extra < 4 && i + extra < text.size();
        for (size_t k = 1; valid && k <= extra; ++k) {
            auto next = static_cast<unsigned char>(text[i + k]);
            valid = (next & 0xC0) == 0x80;
            cp = (cp << 6) | (next & 0x3F);
        }
        // A bad sequence uses up one byte only, so decoding resumes at the next one: a text ending
        // in 0xE2 0x82 gives two U+FFFD.
        size_t length = valid ? extra + 1 : 1;
        out.push_back({valid ? cp : 0xFFFD, i, length});
        i += length;
    }
    return out;
}

std::vector<char32_t> FontMetrics::DecodeUtf8(std::string_view text) {
    std::vector<char32_t> out;
    for (const Codepoint& c : Decode(text)) out.push_back(c.value);
    return out;
}

float FontMetrics::Measure(std::string_view text, float size) const {
    float width = 0.0f;
    for (const Codepoint& c : Decode(text)) {
        if (c.value == '\n') break;
        width += UnitAdvance(c.value);
    }
    return width * size;
}

std::vector<FontMetrics::Line> FontMetrics::WrapLines(std::string_view text, float size, float maxWidth) const {
    std::vector<Line> lines;
    if (text.empty()) return lines;
    size_t start = 0;
    while (true) {
        size_t newline = text.find('\n', start);
        // An empty paragraph still yields a line, so "a\n" gives two lines, the second one empty.
        std::string_view paragraph = text.substr(start, newline == std::string_view::npos ? text.size() - start : newline - start);
        WrapParagraph(paragraph, size, maxWidth, lines);
        if (newline == std::string_view::npos) break;
        start = newline + 1;
    }
    return lines;
}

// Greedy: words go on the line while they fit; a word alone wider than the box is cut
// between characters, at least one character per line.
void FontMetrics::WrapParagraph(std::string_view paragraph, float size, float maxWidth, std::vector<Line>& out) const {
    if (maxWidth <= 0.0f) {
        out.push_back({std::string(paragraph), Measure(paragraph, size)});
        return;
    }
    const float space = Advance(' ', size);
    Line line;
    bool lineHasWord = false;
    size_t start = 0;
    while (true) {
        size_t end = paragraph.find(' ', start);
        // Repeated spaces produce empty words of width 0, which keeps the extra spaces when they
        // fall inside a line.
        std::string_view word = paragraph.substr(start, end == std::string_view::npos ? paragraph.size() - start : end - start);
        float wordWidth = Measure(word, size);
        // At 10 pixels a character and a box of 60, "ab cde" measures 20 + 10 + 30 and just fits.
        if (lineHasWord && line.width + space + wordWidth <= maxWidth) {
            line.text += ' ';
            line.text += word;
            line.width += space + wordWidth;
        } else {
            if (lineHasWord) out.push_back(std::move(line));
            // The line was moved from, so it is reset before reuse.
            line = Line{};
            // Cut a word that cannot fit even alone.
            while (wordWidth > maxWidth) {
                std::vector<Codepoint> cps = Decode(word);
                if (cps.size() <= 1) break;
                float width = 0.0f;
                size_t bytes = 0;
                for (size_t k = 0; k < cps.size(); ++k) {
                    float adv = Advance(cps[k].value, size);
                    // The first character is taken even if it is too wide; otherwise the loop
                    // would never shorten the word.
                    if (k > 0 && width + adv > maxWidth) break;
                    width += adv;
                    bytes = cps[k].offset + cps[k].length;
                }
                // This sum can round differently from Measure. If it takes the whole word, the
                // word stays whole instead of leaving an empty rest.
                if (bytes >= word.size()) break;
                out.push_back({std::string(word.substr(0, bytes)), width});
                word = word.substr(bytes);
                wordWidth = Measure(word, size);
            }
            // The tail of a cut word stays on the open line, so later words can join it: eight
            // characters of 10 pixels in a box of 60 leave two here.
            line.text = std::string(word);
            line.width = wordWidth;
            lineHasWord = true;
        }
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    out.push_back(std::move(line));
}

}  // namespace engine
