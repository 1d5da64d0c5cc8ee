// Canvases: the root rectangle follows the screen and the scale factor; canvas groups fold
// down the tree; the draw list comes out in canvas and hierarchy order with alpha applied.
#include <gtest/gtest.h>

#include "UITestSupport.h"
#include "engine/platform/FixedDeviceInfo.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIDrawList.h"

using namespace uitest;

TEST(CanvasScaler, ScaleFactorTable) {
    using Match = CanvasScaler::ScreenMatchMode;
    struct Case {
        CanvasScaler::ScaleMode mode;
        float constant;
        float match;
        glm::vec2 screen;
        float expected;
        // The default lets the rows that do not test Expand or Shrink leave the mode out.
        Match screenMatch = Match::MatchWidthOrHeight;
    };
    // The scaler keeps its default reference, which these factors show as 540 x 960. For 1080 x
    // 480 the ratios are 2 and 0.5, and halfway between their logarithms lies 1, where a plain
    // average would give 1.25. For 1280 x 720 they are 2.37 and 0.75: Expand takes the smaller and
    // Shrink the larger, and the match of 0.5, which would blend them to 1.33, has no say.
    const Case cases[] = {
        {CanvasScaler::ScaleMode::ConstantPixelSize, 2.0f, 0.0f, {540, 960}, 2.0f},
        {CanvasScaler::ScaleMode::ScaleWithScreenSize, 1.0f, 0.0f, {1080, 1920}, 2.0f},  // width matched
        {CanvasScaler::ScaleMode::ScaleWithScreenSize, 1.0f, 0.0f, {1080, 960}, 2.0f},
        {CanvasScaler::ScaleMode::ScaleWithScreenSize, 1.0f, 1.0f, {1080, 960}, 1.0f},   // height matched
        {CanvasScaler::ScaleMode::ScaleWithScreenSize, 1.0f, 0.5f, {1080, 480}, 1.0f},   // log-space blend
        // Expand: the whole reference fits; landscape matches the height, a tall phone the width.
        {CanvasScaler::ScaleMode::ScaleWithScreenSize, 1.0f, 0.5f, {1280, 720}, 0.75f, Match::Expand},
        {CanvasScaler::ScaleMode::ScaleWithScreenSize, 1.0f, 0.5f, {1080, 2400}, 2.0f, Match::Expand},
        {CanvasScaler::ScaleMode::ScaleWithScreenSize, 1.0f, 0.5f, {540, 960}, 1.0f, Match::Expand},
        {CanvasScaler::ScaleMode::ScaleWithScreenSize, 1.0f, 0.5f, {1280, 720}, 1280.0f / 540.0f, Match::Shrink},
    };
    for (const auto& c : cases) {
        // The scaler stands alone, with no object or canvas; the screen size comes in as an
        // argument.
        CanvasScaler scaler;
        scaler.uiScaleMode = c.mode;
        scaler.scaleFactor = c.constant;
        scaler.matchWidthOrHeight = c.match;
        scaler.screenMatchMode = c.screenMatch;
        EXPECT_NEAR(scaler.ComputeScaleFactor(c.screen), c.expected, 1e-4f);
    }
}

TEST(Screen, FollowsADeviceWithASurfaceAndKeepsItsFactsWithoutOne) {
    // Screen is static state shared by the tests, so this one starts from the defaults and goes
    // back to them.
    Screen::Reset();
    FixedDeviceInfo device;
    device.screenSize = {1080, 2400};
    device.safeArea = {0, 80, 1080, 2200};
    Screen::UpdateFromDevice(device);
    EXPECT_EQ(Screen::Size(), glm::vec2(1080, 2400));
    EXPECT_EQ(Screen::SafeArea(), (Rect{0, 80, 1080, 2200}));
    device.screenSize = {0, 0};  // headless: no window
    Screen::UpdateFromDevice(device);
    // A zero size is not taken over: the 1080 from the update before it stays.
    EXPECT_EQ(Screen::Width(), 1080);
    Screen::Reset();
    EXPECT_EQ(Screen::Size(), glm::vec2(540, 960));
    // Window points count y down from the top and screen points count it up from the bottom: 960 -
    // 900 = 60.
    EXPECT_EQ(Screen::FromWindowPoint({10, 900}), glm::vec2(10, 60));
}

TEST(Screen, AWindowLargerThanTheSurfaceShowsItScaledAndPointsConvertBothWays) {
    Screen::SetSize(493, 1280);  // what the quality rows make of a 540 x 1400 window
    // Must come after SetSize, which makes the window the same size as the surface again.
    Screen::SetWindowSize(540, 1400);
    EXPECT_EQ(Screen::Size(), glm::vec2(493, 1280));
    // Each axis has its own ratio, 493/540 and 1280/1400, and y is flipped, so window y 0 becomes
    // the full height of 1280.
    const glm::vec2 corner = Screen::FromWindowPoint({540, 0});  // the window's top-right corner
    EXPECT_FLOAT_EQ(corner.x, 493.0f);
    EXPECT_FLOAT_EQ(corner.y, 1280.0f);
    const glm::vec2 back = Screen::ToWindowPoint(Screen::FromWindowPoint({100, 350}));
    EXPECT_NEAR(back.x, 100.0f, 1e-3f);
    EXPECT_NEAR(back.y, 350.0f, 1e-3f);
    // The lower half of the surface is the lower half of the window, top-left origin.
    const Rect lower = Screen::ToWindowRect({0, 0, 493, 640});
    EXPECT_NEAR(lower.x, 0.0f, 1e-3f);
    // The surface rectangle reaches up to y 640, half of 1280. That edge is 700 window pixels
    // above the bottom, and so also 700 below the top.
    EXPECT_NEAR(lower.y, 700.0f, 1e-3f);
    EXPECT_NEAR(lower.width, 540.0f, 1e-3f);
    EXPECT_NEAR(lower.height, 700.0f, 1e-3f);
    Screen::SetSize(540, 960);  // a new surface is shown as it is until told otherwise
    EXPECT_EQ(Screen::WindowWidth(), 540);
    EXPECT_EQ(Screen::WindowHeight(), 960);
    EXPECT_EQ(Screen::FromWindowPoint({10, 900}), glm::vec2(10, 60));
    Screen::Reset();
}

// Adds nothing of its own; the world t that the tests build in comes from UITest.
class CanvasTest : public UITest {};

TEST_F(CanvasTest, RootRectIsTheScreenDividedByTheScaleFactorAndCoversTheScreen) {
    // Twice the 540 x 960 reference on both axes, so the factor is 2 whichever side is matched.
    Screen::SetSize(1080, 1920);
    GameObject* root = MakeCanvas(t, "Screen", 0);
    auto* scaler = root->AddComponent<CanvasScaler>();
    scaler->uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
    GameObject* fill = MakeImage(t, "Fill", root, {});
    // The cast is unchecked, so it relies on MakeImage giving the object a RectTransform.
    auto& fillRect = static_cast<RectTransform&>(fill->GetTransform());
    // Anchors on opposite corners with no size delta make the image exactly as large as its
    // parent, whatever rectangle it was made with.
    fillRect.SetAnchors({0, 0}, {1, 1});
    fillRect.SetSizeDelta({0, 0});
    // Works the layout out now, without a frame being stepped, so the rectangles below reflect the
    // changes just made.
    Canvas::UpdateAllLayouts();

    auto& canvasRect = static_cast<RectTransform&>(root->GetTransform());
    EXPECT_EQ(canvasRect.Size(), glm::vec2(540, 960));
    // The canvas measures 540 x 960 in its own units, while the world rectangle is in screen
    // pixels: 540 * 2 = 1080.
    Rect onScreen = fillRect.WorldRect();
    EXPECT_NEAR(onScreen.x, 0.0f, 1e-3f);
    EXPECT_NEAR(onScreen.y, 0.0f, 1e-3f);
    EXPECT_NEAR(onScreen.width, 1080.0f, 1e-3f);
    EXPECT_NEAR(onScreen.height, 1920.0f, 1e-3f);
}

TEST_F(CanvasTest, GroupsMultiplyAlphaAndAndInteractableDownTheTree) {
    GameObject* root = MakeCanvas(t, "Screen", 0);
    auto* outer = root->AddComponent<CanvasGroup>();
    outer->alpha = 0.5f;
    GameObject* panel = MakeElement(t, "Panel", root, {0, 0, 100, 100});
    auto* inner = panel->AddComponent<CanvasGroup>();
    inner->alpha = 0.5f;
    GameObject* image = MakeImage(t, "Image", panel, {0, 0, 10, 10});
    image->GetComponent<UIImage>()->color = {1, 0, 0, 0.8f};
    auto* button = image->AddComponent<Button>();

    auto items = UIDrawList::Collect();
    ASSERT_EQ(items.size(), 1u);
    // 0.5 from the outer group, 0.5 from the inner one and 0.8 from the image's own colour
    // multiply to 0.2.
    EXPECT_NEAR(items[0].color.a, 0.2f, 1e-5f);
    EXPECT_EQ(items[0].spriteKey, "UI/Sprites/White");
    EXPECT_TRUE(button->IsInteractable());
    inner->interactable = false;
    EXPECT_FALSE(button->IsInteractable());
    // Switched back on before the outer group goes off, so each group is shown to block the button
    // by itself, from one level up or two.
    inner->interactable = true;
    outer->interactable = false;
    EXPECT_FALSE(button->IsInteractable());

    outer->alpha = 0.0f;  // a hidden screen draws nothing
    // The item is left out of the list altogether, not kept with zero alpha.
    EXPECT_TRUE(UIDrawList::Collect().empty());
}

TEST_F(CanvasTest, DrawListOrdersCanvasesBySortingOrderThenHierarchyAndSkipsHiddenThings) {
    // Made first but sorted last: with order 10 it comes after the canvas of order 0, so order of
    // creation alone would fail the check.
    GameObject* top = MakeCanvas(t, "Top", 10);
    MakeImage(t, "TopImage", top, {0, 0, 10, 10});
    GameObject* bottom = MakeCanvas(t, "Bottom", 0);
    MakeImage(t, "Back", bottom, {0, 0, 10, 10});
    MakeImage(t, "Front", bottom, {0, 0, 10, 10});
    // An image without a sprite stays out of the list, though its object is active.
    MakeElement(t, "NoSprite", bottom, {0, 0, 10, 10})->AddComponent<UIImage>();
    MakeImage(t, "Inactive", bottom, {0, 0, 10, 10})->SetActive(false);
    MakeImage(t, "Disabled", bottom, {0, 0, 10, 10})->GetComponent<UIImage>()->SetEnabled(false);
    // The mask covers x 100 to 150. Its children are placed relative to it: ClippedAway spans 160
    // to 170 and is dropped, HalfClipped spans 140 to 160 and is kept.
    GameObject* clipper = MakeElement(t, "Clipper", bottom, {100, 100, 50, 50});
    clipper->AddComponent<RectMask>();
    MakeImage(t, "ClippedAway", clipper, {60, 0, 10, 10});
    MakeImage(t, "HalfClipped", clipper, {40, 0, 20, 10});

    std::vector<std::string> names;
    for (const auto& item : UIDrawList::Collect()) names.push_back(item.source.Get()->name);
    EXPECT_EQ(names, (std::vector<std::string>{"Back", "Front", "HalfClipped", "TopImage"}));
    auto items = UIDrawList::Collect();
    EXPECT_TRUE(items[2].clipped);
    EXPECT_EQ(items[2].clip, (Rect{100, 100, 50, 50}));
    // The rectangle stays whole, 20 wide, though only 10 of it lie inside the mask; the cut is
    // left to the clip rectangle carried with the item.
    EXPECT_EQ(items[2].rect, (Rect{140, 100, 20, 10}));
}

TEST_F(CanvasTest, TextDrawsOneAlignedRunPerWrappedLine) {
    GameObject* root = MakeCanvas(t, "Screen", 0);
    // The label spans x 100 to 300 and y 100 to 400, which gives the centre of 200 and the top of
    // 400 used below.
    GameObject* label = MakeElement(t, "Label", root, {100, 100, 200, 300});
    auto* text = label->AddComponent<Text>();
    text->fontSize = 20.0f;
    text->alignment = TextAnchor::UpperCenter;
    text->text = "one two three four five six seven";
    // Asks for the wrap at the label's own width, so the lines should match the ones drawn.
    auto lines = text->Lines(200.0f);
    // With a single line the spacing between lines would go untested.
    ASSERT_GE(lines.size(), 2u);

    auto items = UIDrawList::Collect();
    // An assert, because the loop uses one index for both lists.
    ASSERT_EQ(items.size(), lines.size());
    float lineHeight = text->LineHeight();
    for (size_t i = 0; i < items.size(); ++i) {
        EXPECT_EQ(items[i].kind, UIDrawItem::Kind::Text);
        EXPECT_EQ(items[i].text, lines[i].text);
        EXPECT_FLOAT_EQ(items[i].fontSize, 20.0f);
        EXPECT_NEAR(items[i].rect.x + items[i].rect.width * 0.5f, 200.0f, 1e-3f);  // centred
        EXPECT_NEAR(items[i].rect.YMax(), 400.0f - lineHeight * static_cast<float>(i), 1e-3f);
        // The baseline lies strictly inside the line's rectangle, leaving room above it and below
        // it.
        EXPECT_LT(items[i].baseline.y, items[i].rect.YMax());
        EXPECT_GT(items[i].baseline.y, items[i].rect.y);
    }
}
