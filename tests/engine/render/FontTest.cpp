// Font metrics and word wrap, headless (no GL).
#include "engine/render/Font.h"

#include "engine/core/Log.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

// Loads a real font from disk and checks its measurements, its line breaking and its UTF-8
// decoding. The fixture loads the font anew for each of its tests, and expected widths are
// measured with that same font instead of being written as pixel counts, so the cases do not
// depend on exact glyph sizes. Wrapping is built on those widths, and preferred height on the
// number of wrapped lines.
constexpr const char* COMFORTAA = "/usr/share/fonts/truetype/comfortaa/Comfortaa-Regular.ttf";

class FontTest : public ::testing::Test {
protected:
    void SetUp() override {
        font = Font::Load(COMFORTAA, 32.0f);
        // A fatal failure here keeps the test body from running, so the bodies may use the font
        // without a null check.
        ASSERT_TRUE(font) << "fonts-comfortaa is part of scripts/setup";
    }
    float Width(const char* text) const { return font->MeasureWidth(text); }
    std::unique_ptr<Font> font;
};

TEST_F(FontTest, MetricsFollowThePixelSize) {
    EXPECT_GT(font->Ascent(), 20.0f);
    EXPECT_GT(font->Descent(), 0.0f);
    EXPECT_GE(font->LineHeight(), font->Ascent() + font->Descent());
    const std::unique_ptr<Font> big = Font::Load(COMFORTAA, 64.0f);
    ASSERT_TRUE(big);
    EXPECT_NEAR(big->Advance(U'W'), 2.0f * font->Advance(U'W'), 1.0f);
    // A width is the plain sum of the advances, with no kerning between pairs.
    EXPECT_NEAR(Width("GOOOAL!!"), font->Advance(U'G') + 3 * font->Advance(U'O') + font->Advance(U'A') +
                                       font->Advance(U'L') + 2 * font->Advance(U'!'), 1e-3f);
    // Measuring stops at the line break, even though the second line is the longer one.
    EXPECT_FLOAT_EQ(Width("ab\ncdef"), Width("ab"));
    EXPECT_FLOAT_EQ(font->Advance(U'\u4E00'), font->Advance(U'?'));  // outside the atlas
    EXPECT_GT(font->Advance(U'\u00E9'), 0.0f);                        // Latin-1 is baked
}

TEST_F(FontTest, WrapsAtSpacesWithinTheWidth) {
    const float oneTwo = Width("one two");
    struct Case { const char* text; float width; std::vector<std::string> lines; };
    // A width of 0 turns wrapping off. Spaces at a break are dropped, however many there are,
    // while leading spaces stay. An empty line between two breaks is kept, yet empty text gives no
    // lines at all.
    const std::vector<Case> cases = {
        {"one two three", oneTwo + 1.0f, {"one two", "three"}},
        {"one two three", 0.0f, {"one two three"}},
        {"one two three", 1e6f, {"one two three"}},
        {"one\ntwo", 1e6f, {"one", "two"}},
        {"one\n\ntwo", 1e6f, {"one", "", "two"}},
        {"  one two", 1e6f, {"  one two"}},
        {"one   two", Width("one") + 1.0f, {"one", "two"}},
        {"", 100.0f, {}},
    };
    for (const Case& c : cases) EXPECT_EQ(font->WrapLines(c.text, c.width), c.lines) << c.text << " in " << c.width;
}

TEST_F(FontTest, BreaksAWordWiderThanTheBox) {
    // The half pixel of slack keeps rounding from pushing "COMP" itself over the limit.
    const std::vector<std::string> lines = font->WrapLines("COMPELETED!!", Width("COMP") + 0.5f);
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines[0], "COMP");
    std::string joined;
    for (const std::string& line : lines) {
        EXPECT_LE(Width(line.c_str()), Width("COMP") + 0.5f);
        joined += line;
    }
    // Breaking inside a word adds no hyphen and loses no letter.
    EXPECT_EQ(joined, "COMPELETED!!");
    // A box narrower than one letter still puts one letter on each line.
    EXPECT_EQ(font->WrapLines("abc", 1.0f), (std::vector<std::string>{"a", "b", "c"}));
}

TEST_F(FontTest, PreferredHeightGrowsWithWrapping) {
    const char* text = "Tap to turn right and reach the goal";
    const float wide = font->PreferredHeight(text, 0.0f);
    const float narrow = font->PreferredHeight(text, Width("reach the") + 1.0f);
    EXPECT_FLOAT_EQ(wide, font->LineHeight());
    EXPECT_FLOAT_EQ(narrow, font->LineHeight() * static_cast<float>(font->WrapLines(text, Width("reach the") + 1.0f).size()));
    EXPECT_GE(narrow, 3.0f * font->LineHeight());
    // The third argument multiplies the line height.
    EXPECT_FLOAT_EQ(font->PreferredHeight(text, 0.0f, 1.5f), 1.5f * wide);
}

TEST(FontLoad, MissingFileOrBadSizeIsAnError) {
    for (auto [path, size] : {std::pair{"/nonexistent/font.ttf", 32.0f}, std::pair{COMFORTAA, 0.0f}}) {
        LogCapture capture;
        EXPECT_EQ(Font::Load(path, size), nullptr);
        EXPECT_EQ(capture.Count(LogLevel::Error), 1);
    }
}

TEST(FontUtf8, DecodesMultiByteAndReplacesBrokenBytes) {
    EXPECT_EQ(Font::DecodeUtf8("a\xC3\xA9\xE2\x80\xA6"), (std::vector<char32_t>{U'a', U'\u00E9', U'\u2026'}));
    // The literal is split because b is a hex digit and would otherwise join the \xFF escape. The
    // cut-off sequence at the end gives one question mark for each of its two bytes.
    EXPECT_EQ(Font::DecodeUtf8("\xFF" "b\xE2\x80"), (std::vector<char32_t>{U'?', U'b', U'?', U'?'}));
}

}  // namespace
}  // namespace engine
