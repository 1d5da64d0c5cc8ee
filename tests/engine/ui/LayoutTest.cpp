// Font metrics from the real font, text preferred sizes, the vertical layout group (inactive
// children skipped) and the content-size fitter.
#include <gtest/gtest.h>

#include <filesystem>

#include "tests/support/TestFiles.h"

#include "UITestSupport.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/FontMetrics.h"
#include "engine/ui/Text.h"
#include "engine/ui/VerticalLayoutGroup.h"

using namespace uitest;

// Checks text measuring and wrapping against the real default font, then runs a vertical layout
// group and a content-size fitter together on a small canvas. Expected values are mostly computed
// from the font itself, so the tests hold relations between results and not fixed pixel sizes. The
// layout test builds its whole tree first, runs one layout pass over it, and only then reads the
// rectangles that the pass has set.
TEST(FontMetrics, RealFontMetricsScaleWithSizeAndMeasureByAdvances) {
    const FontMetrics& font = FontMetrics::Get(FontMetrics::DEFAULT_FONT);
    ASSERT_TRUE(font.IsLoaded()) << FontMetrics::PathFor(FontMetrics::DEFAULT_FONT);
    EXPECT_FALSE(font.Data().empty());
    EXPECT_GT(font.LineHeight(20), 20.0f);  // ascent + descent + gap of a rounded display face
    EXPECT_NEAR(font.LineHeight(40), 2.0f * font.LineHeight(20), 1e-3f);
    EXPECT_NEAR(font.Measure("Wi", 30), font.Advance('W', 30) + font.Advance('i', 30), 1e-3f);
    EXPECT_GT(font.Advance('W', 30), font.Advance('i', 30));
    EXPECT_NEAR(font.Measure("ab\ncdef", 30), font.Measure("ab", 30), 1e-3f);  // one line only
    EXPECT_EQ(&FontMetrics::Get(FontMetrics::DEFAULT_FONT), &font);             // loaded once
}

TEST(FontMetrics, WrapTable) {
    const FontMetrics& font = FontMetrics::Get(FontMetrics::DEFAULT_FONT);
    float size = 20.0f;
    float word = font.Measure("aaaa", size);
    float space = font.Advance(' ', size);
    struct Case {
        const char* text;
        float maxWidth;
        std::vector<std::string> lines;
    };
    // Two words and the space between them just fit in word * 2 + space; half a unit less moves
    // the second word to its own line, and the space at the break is dropped. A width of 0 turns
    // wrapping off, so only the line breaks in the text count.
    const Case cases[] = {
        {"", 100.0f, {}},
        {"aaaa aaaa", word * 2 + space, {"aaaa aaaa"}},
        {"aaaa aaaa", word * 2 + space - 0.5f, {"aaaa", "aaaa"}},
        {"aaaa\n\naaaa", 0.0f, {"aaaa", "", "aaaa"}},
        {"aaaaaaaa", word + 0.1f, {"aaaa", "aaaa"}},  // a word wider than the box is cut
        {"\xC3\xA9\xC3\xA9", font.Measure("\xC3\xA9", size) + 0.1f, {"\xC3\xA9", "\xC3\xA9"}},  // cut between UTF-8 characters
    };
    for (const auto& c : cases) {
        std::vector<std::string> got;
        for (const auto& line : font.WrapLines(c.text, size, c.maxWidth)) got.push_back(line.text);
        EXPECT_EQ(got, c.lines) << c.text;
    }
}

TEST(FontMetrics, UnknownFontFallsBackToTheDefaultWithOneError) {
    // Must exist before the first lookup, which logs the error; the second lookup of the same name
    // must add none.
    LogCapture log;
    const FontMetrics& font = FontMetrics::Get("NoSuchFont");
    FontMetrics::Get("NoSuchFont");
    EXPECT_TRUE(font.IsLoaded());
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_NEAR(font.LineHeight(10), FontMetrics::Get(FontMetrics::DEFAULT_FONT).LineHeight(10), 1e-5f);
}

TEST(FontMetrics, AFontNameThatLeavesTheFontFolderIsNeverOpened) {
    // A real font outside the folder, reachable by a relative name.
    test::TempDir dir;
    // Copies a font that is known to load, so a rejection can only come from the name and not from
    // a missing or broken file.
    std::filesystem::copy_file(FontMetrics::PathFor(FontMetrics::DEFAULT_FONT), dir.Path() / "Outside.ttf");
    const std::string name = std::filesystem::relative(dir.Path() / "Outside", FontMetrics::FONT_DIRECTORY).string();
    // If the temporary folder lay inside the font folder, the name would not climb out and the
    // checks below would prove nothing.
    ASSERT_EQ(name.rfind("../", 0), 0u) << name;
    LogCapture log;
    EXPECT_EQ(FontMetrics::PathFor(name), "");
    const FontMetrics& font = FontMetrics::Get(name);
    EXPECT_EQ(font.Path(), FontMetrics::PathFor(FontMetrics::DEFAULT_FONT));  // the fallback, not the file outside
    EXPECT_TRUE(log.Contains(LogLevel::Error, "is rejected"));
}

class LayoutTest : public UITest {};

TEST_F(LayoutTest, VerticalGroupStacksActiveChildrenAndFitterSizesToThem) {
    GameObject* root = MakeCanvas(t, "Screen", 0);
    GameObject* list = MakeElement(t, "List", root, {0, 0, 300, 10});
    auto& listRect = static_cast<RectTransform&>(list->GetTransform());
    // Hangs the list from the canvas's top-left corner with its pivot on its own top edge, so a
    // change of height moves only the bottom.
    listRect.SetAnchors({0, 1}, {0, 1});
    listRect.SetPivot({0, 1});
    listRect.SetAnchoredPosition({0, 0});
    auto* group = list->AddComponent<VerticalLayoutGroup>();
    group->paddingTop = 10;
    group->paddingBottom = 5;
    group->paddingLeft = 20;
    group->paddingRight = 20;
    group->spacing = 4;
    group->childControlHeight = true;
    // Replaces the list's starting height of 10 with the height its content needs.
    list->AddComponent<ContentSizeFitter>()->verticalFit = ContentSizeFitter::FitMode::PreferredSize;

    GameObject* a = MakeImage(t, "A", list, {0, 0, 50, 30});
    // 1000 high, so counting it by mistake would show clearly in every height below.
    MakeImage(t, "Hidden", list, {0, 0, 50, 1000})->SetActive(false);
    GameObject* label = MakeElement(t, "Label", list, {0, 0, 50, 1});
    auto* text = label->AddComponent<Text>();
    text->fontSize = 24;
    text->text = "a line of text long enough to wrap in the column";

    Canvas::UpdateAllLayouts();
    // 260 is the list's width of 300 less 20 of padding on each side.
    float textHeight = text->PreferredHeightForWidth(260.0f);
    EXPECT_GE(text->Lines(260.0f).size(), 2u);
    EXPECT_NEAR(textHeight, static_cast<float>(text->Lines(260.0f).size()) * text->LineHeight(), 1e-3f);
    auto& aRect = static_cast<RectTransform&>(a->GetTransform());
    auto& labelRect = static_cast<RectTransform&>(label->GetTransform());
    EXPECT_EQ(aRect.Size(), glm::vec2(260, 30));  // controlled width, own height kept
    EXPECT_NEAR(labelRect.Size().y, textHeight, 1e-3f);
    // Top padding, image, one gap, text, bottom padding: 49 plus the text's height. Two active
    // children have a single gap between them.
    EXPECT_NEAR(listRect.Size().y, 10 + 30 + 4 + textHeight + 5, 1e-3f);  // the hidden child takes no room

    Rect aWorld = aRect.WorldRect();
    EXPECT_NEAR(aWorld.x, 20.0f, 1e-3f);
    // World y grows upwards and the screen is 960 high, so the first child's top is at 950 and the
    // label's at 950 - 30 - 4 = 916.
    EXPECT_NEAR(aWorld.YMax(), 960.0f - 10.0f, 1e-3f);
    EXPECT_NEAR(labelRect.WorldRect().YMax(), 960.0f - 10.0f - 30.0f - 4.0f, 1e-3f);
}
