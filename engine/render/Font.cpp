// Font metrics, wrapping and the glyph atlas (stb_truetype packing).
#include "engine/render/Font.h"

#include "engine/core/Log.h"

#include <stb/stb_rect_pack.h>
#include <stb/stb_truetype.h>

#include <atomic>
#include <cmath>
#include <fstream>
#include <iterator>
#include <limits>

namespace engine {

namespace {
// Turns a font file into metrics, a glyph table and one coverage atlas, then lays out text with
// them. Load runs Bake once, before the font is handed out; after that the const methods only
// read. Text is decoded into code points, WrapLines cuts these into paragraphs at newlines, and
// LineBreaker fills lines and encodes them back to UTF-8. Measuring and wrapping both add up
// Advance, so tabs and fallback glyphs are equally wide in both.
constexpr int MIN_ATLAS_SIZE = 128;
constexpr int MAX_ATLAS_SIZE = 4096;
constexpr int GLYPH_PADDING = 1;  // pixels between glyphs, so linear filtering never bleeds
constexpr char32_t REPLACEMENT = U'?';
// Typographic marks that game texts use beyond Latin-1.
const int EXTRA_CODEPOINTS[] = {0x2013, 0x2014, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2026, 0x20AC, 0x2190,
                                0x2191, 0x2192, 0x2193, 0x2605, 0x2606, 0x2661, 0x2665};
// Characters 32 to 126; the control character 127 is left out.
constexpr int ASCII_FIRST = 32;
constexpr int ASCII_COUNT = 95;
constexpr int LATIN1_FIRST = 160;
constexpr int LATIN1_COUNT = 96;

// Atomic, so fonts loaded on different threads still get distinct ids. Counting starts at 1
// because 0 is the value of a font that has no id yet.
std::atomic<std::uint64_t> nextFontId{1};

// Each branch puts the top bits in the lead byte and six bits in each following byte. U+20AC takes
// the three-byte branch and becomes E2 82 AC.
void AppendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

std::string EncodeUtf8(const std::vector<char32_t>& text, std::size_t begin, std::size_t end) {
    std::string out;
    for (std::size_t i = begin; i < end; ++i) AppendUtf8(out, text[i]);
    return out;
}

// The no-break space U+00A0 is not counted, so a line never breaks at it.
bool IsSpace(char32_t c) { return c == U' ' || c == U'\t'; }

// A plain sum of advances over [begin, end), without kerning, so widths of adjoining pieces can be
// added up.
float TextWidth(const Font& font, const std::vector<char32_t>& text, std::size_t begin, std::size_t end) {
    float width = 0.0f;
    for (std::size_t i = begin; i < end; ++i) width += font.Advance(text[i]);
    return width;
}
}  // namespace

Font::~Font() = default;

std::unique_ptr<Font> Font::Load(const std::string& path, float pixelSize) {
    std::unique_ptr<Font> font(new Font());
    font->pixelSize = pixelSize;
    font->id = nextFontId++;
    if (pixelSize <= 0.0f || !font->Bake(path)) {
        Log::Error("Font {0} at {1} px could not be loaded", path, pixelSize);
        return nullptr;
    }
    return font;
}

bool Font::Bake(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    // The extra parentheses around the first argument keep this from being parsed as a function
    // declaration.
    const std::vector<unsigned char> data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    stbtt_fontinfo info;
    // A missing file leaves data empty, which has to be caught before stb reads the font header
    // from it.
    if (data.empty() || stbtt_InitFont(&info, data.data(), stbtt_GetFontOffsetForIndex(data.data(), 0)) == 0) return false;
    const float scale = stbtt_ScaleForMappingEmToPixels(&info, pixelSize);
    int ascentUnits = 0;
    int descentUnits = 0;
    int gapUnits = 0;
    stbtt_GetFontVMetrics(&info, &ascentUnits, &descentUnits, &gapUnits);
    ascent = static_cast<float>(ascentUnits) * scale;
    descent = -static_cast<float>(descentUnits) * scale;
    // Rounded up to whole pixels: 1000 units from ascent to descent plus a gap of 90 at scale 0.02
    // is 21.8, so 22.
    lineHeight = std::ceil(static_cast<float>(ascentUnits - descentUnits + gapUnits) * scale);

    const int extraCount = static_cast<int>(std::size(EXTRA_CODEPOINTS));
    // One array for all three ranges: ASCII from 0, Latin-1 from 95, the extra marks from 191. The
    // ranges keep pointers into it, so it must not be resized after this.
    std::vector<stbtt_packedchar> packed(ASCII_COUNT + LATIN1_COUNT + extraCount);
    stbtt_pack_range ranges[3] = {};
    // A negative (STBTT_POINT_SIZE) size maps the em, not ascent to descent, to pixelSize.
    const float emSize = STBTT_POINT_SIZE(pixelSize);
    ranges[0] = {emSize, ASCII_FIRST, nullptr, ASCII_COUNT, packed.data(), 0, 0};
    ranges[1] = {emSize, LATIN1_FIRST, nullptr, LATIN1_COUNT, packed.data() + ASCII_COUNT, 0, 0};
    // The cast is needed because stb declares this pointer non-const, though it only reads the
    // list.
    ranges[2] = {emSize, 0, const_cast<int*>(EXTRA_CODEPOINTS), extraCount, packed.data() + ASCII_COUNT + LATIN1_COUNT, 0, 0};
    for (int size = MIN_ATLAS_SIZE; size <= MAX_ATLAS_SIZE; size *= 2) {
        std::vector<unsigned char> coverage(static_cast<std::size_t>(size) * static_cast<std::size_t>(size));
        stbtt_pack_context pack;
        if (stbtt_PackBegin(&pack, coverage.data(), size, size, 0, GLYPH_PADDING, nullptr) == 0) return false;
        const int fitted = stbtt_PackFontRanges(&pack, data.data(), 0, ranges, 3);
        stbtt_PackEnd(&pack);
        // Zero means that not every glyph found room; the next round starts over with twice the
        // side and a cleared buffer.
        if (fitted == 0) continue;
        atlas = Image(size, size, glm::u8vec4(255, 255, 255, 0));
        // The colour stays white and only alpha carries the coverage.
        for (std::size_t i = 0; i < coverage.size(); ++i) atlas.Bytes()[i * 4 + 3] = coverage[i];
        break;
    }
    // Still empty when the glyphs did not fit even at MAX_ATLAS_SIZE.
    if (atlas.IsEmpty()) return false;

    // The atlas is square, so one factor serves both axes.
    const float inv = 1.0f / static_cast<float>(atlas.Width());
    auto store = [&](char32_t c, const stbtt_packedchar& p) {
        Glyph g;
        // stb measures y downwards from the baseline and yoff2 is the bitmap's lower edge, so a
        // descender with yoff2 = 3 gets the y-up offset -3.
        g.offset = {p.xoff, -p.yoff2};
        g.size = {p.xoff2 - p.xoff, p.yoff2 - p.yoff};
        // stb counts rows from the top while v runs up from the bottom: y1 = 32 in a 128 pixel
        // atlas gives 1 - 0.25 = 0.75.
        g.uv = {p.x0 * inv, 1.0f - p.y1 * inv, (p.x1 - p.x0) * inv, (p.y1 - p.y0) * inv};
        g.advance = p.xadvance;
        glyphs[c] = g;
    };
    for (int i = 0; i < ASCII_COUNT; ++i) store(static_cast<char32_t>(ASCII_FIRST + i), packed[i]);
    for (int i = 0; i < LATIN1_COUNT; ++i) store(static_cast<char32_t>(LATIN1_FIRST + i), packed[ASCII_COUNT + i]);
    for (int i = 0; i < extraCount; ++i) store(static_cast<char32_t>(EXTRA_CODEPOINTS[i]), packed[ASCII_COUNT + LATIN1_COUNT + i]);
    // Kept as a copy so that GlyphFor can return a reference for an unknown character without
    // adding to the map.
    fallback = glyphs[REPLACEMENT];
    return true;
}

const Glyph& Font::GlyphFor(char32_t codepoint) const {
    const auto found = glyphs.find(codepoint);
    return found != glyphs.end() ? found->second : fallback;
}

float Font::Advance(char32_t codepoint) const {
    // The atlas has no tab glyph, so a tab counts as four spaces instead of falling back to '?'.
    if (codepoint == U'\t') return GlyphFor(U' ').advance * 4.0f;
    return GlyphFor(codepoint).advance;
}

float Font::MeasureWidth(std::string_view text) const {
    const std::vector<char32_t> chars = DecodeUtf8(text);
    std::size_t end = 0;
    while (end < chars.size() && chars[end] != U'\n') ++end;
    return TextWidth(*this, chars, 0, end);
}

float Font::PreferredHeight(std::string_view text, float maxWidth, float lineSpacing) const {
    // Empty text has no lines and so no height, while a lone newline makes two empty lines.
    return static_cast<float>(WrapLines(text, maxWidth).size()) * lineHeight * lineSpacing;
}

namespace {
// Greedy wrapping of one paragraph (no '\n' inside) into lines.
class LineBreaker {
public:
    LineBreaker(const Font& font, float maxWidth, std::vector<std::string>& lines)
        : font(font), maxWidth(maxWidth), lines(lines) {}

    void Paragraph(const std::vector<char32_t>& text, std::size_t begin, std::size_t end) {
        line.clear();
        width = 0.0f;
        std::size_t i = begin;
        while (i < end && IsSpace(text[i])) ++i;
        // Leading spaces indent the paragraph's first line; spaces at soft breaks are dropped.
        std::size_t spaces = begin;
        bool first = true;
        while (i < end) {
            std::size_t wordEnd = i;
            while (wordEnd < end && !IsSpace(text[wordEnd])) ++wordEnd;
            // The range from spaces to i is the gap before this word; AddWord decides whether it
            // is kept.
            AddWord(text, first ? begin : spaces, i, wordEnd, first);
            first = false;
            spaces = wordEnd;
            i = wordEnd;
            while (i < end && IsSpace(text[i])) ++i;
        }
        // Runs even if no word was found, so a blank paragraph still yields one empty line.
        lines.push_back(EncodeUtf8(line, 0, line.size()));
    }

private:
    void AddWord(const std::vector<char32_t>& text, std::size_t spaceBegin, std::size_t begin, std::size_t end, bool first) {
        const float gap = TextWidth(font, text, spaceBegin, begin);
        const float word = TextWidth(font, text, begin, end);
        // With maxWidth 100, a line at 60, a gap of 5 and a word of 40 come to 105, so the word
        // moves to a new line.
        if (!line.empty() && width + gap + word > maxWidth) Flush();
        // After a soft break the gap is skipped by starting at the word itself; the first word
        // keeps its indent.
        if (line.empty() && !first) spaceBegin = begin;
        // In a box of 100, a word of 25 characters, each 10 wide, is cut into 10, 10 and 5. A line
        // takes at least one character, so even a box narrower than a glyph makes progress.
        for (std::size_t i = spaceBegin; i < end; ++i) {
            const float advance = font.Advance(text[i]);
            // Only a word wider than the whole box gets here with a full line.
            if (!line.empty() && width + advance > maxWidth && i >= begin) Flush();
            line.push_back(text[i]);
            width += advance;
        }
    }

    void Flush() {
        lines.push_back(EncodeUtf8(line, 0, line.size()));
        line.clear();
        width = 0.0f;
    }

    const Font& font;
    float maxWidth;
    std::vector<std::string>& lines;
    std::vector<char32_t> line;
    float width = 0.0f;
};
}  // namespace

std::vector<std::string> Font::WrapLines(std::string_view text, float maxWidth) const {
    std::vector<std::string> lines;
    if (text.empty()) return lines;
    const std::vector<char32_t> chars = DecodeUtf8(text);
    // An infinite width is never exceeded, which leaves only the hard breaks.
    LineBreaker breaker(*this, maxWidth > 0.0f ? maxWidth : std::numeric_limits<float>::infinity(), lines);
    std::size_t begin = 0;
    // Runs one step past the last character to close the final paragraph: "a\nb" gives the ranges
    // [0, 1) and [2, 3).
    for (std::size_t i = 0; i <= chars.size(); ++i) {
        if (i == chars.size() || chars[i] == U'\n') {
            breaker.Paragraph(chars, begin, i);
            begin = i + 1;
        }
    }
    return lines;
}

std::vector<char32_t> Font::DecodeUtf8(std::string_view text) {
    std::vector<char32_t> out;
    // Each code point takes at least one byte, so the byte count is enough room.
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        // The lead byte's high bits give the sequence length; a continuation byte on its own
        // matches no pattern and gives 0.
        const int length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
        if (length == 0 || i + static_cast<std::size_t>(length) > text.size()) {
            out.push_back(REPLACEMENT);  // a stray or cut-off byte
            // Only one byte is skipped, so decoding picks up again at the next valid lead byte.
            // The cut-off pair E2 82 at the end gives two '?'.
            ++i;
            continue;
        }
        // Masks off the length bits: for three bytes 0x7F >> 3 is 0x0F, which keeps the lead
        // byte's four payload bits.
        char32_t c = length == 1 ? lead : lead & (0x7F >> length);
        for (int k = 1; k < length; ++k) c = (c << 6) | (static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]) & 0x3F);
        out.push_back(c);
        i += static_cast<std::size_t>(length);
    }
    return out;
}

}  // namespace engine
