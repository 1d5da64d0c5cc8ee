// UI figures: one layout pass plus one hit test over a 200-element screen (a list of rows,
// each a button with an icon, a label and badges, under a vertical layout group).
#include <benchmark/benchmark.h>

#include "engine/testing/TestWorld.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIDrawList.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIRaycaster.h"
#include "engine/ui/VerticalLayoutGroup.h"

using namespace engine;

namespace {
constexpr int ROWS = 24;
constexpr int PARTS_PER_ROW = 8;  // row, icon, label, five badges

// Anchors and pivot all sit at (0, 0), so at is the offset of the element's lower left corner from
// its parent's, and size is its real size. A null parent makes a root element.
GameObject* Element(testing::TestWorld& t, const char* name, GameObject* parent, glm::vec2 at, glm::vec2 size) {
    GameObject* go = t.Create(name, parent ? &parent->GetTransform() : nullptr);
    RectTransform& r = RectTransform::Require(*go);
    r.SetAnchors({0, 0}, {0, 0});
    r.SetPivot({0, 0});
    r.SetSizeDelta(size);
    r.SetAnchoredPosition(at);
    return go;
}

// Returns the image so that a caller can go on from it to its object, as the Close button does.
UIImage* Picture(GameObject* go) {
    auto* image = go->AddComponent<UIImage>();
    image->sprite = "UI/Sprites/White";
    return image;
}

// 1 canvas + 1 viewport + 1 list + 24 rows of 8 + 5 overlay parts = 200 elements.
GameObject* BuildScreen(testing::TestWorld& t) {
    GameObject* canvas = t.Create("Screen");
    RectTransform::Require(*canvas);
    canvas->AddComponent<Canvas>();
    canvas->AddComponent<CanvasGroup>();
    GameObject* viewport = Element(t, "Viewport", canvas, {20, 100}, {500, 760});
    viewport->AddComponent<RectMask>();
    GameObject* list = Element(t, "List", viewport, {0, 0}, {500, 760});
    // The cast holds because Element has already called RectTransform::Require on this object.
    auto& listRect = static_cast<RectTransform&>(list->GetTransform());
    // Anchors and pivot move to the top edge, so the list hangs from the viewport's top instead of
    // standing on its bottom.
    listRect.SetAnchors({0, 1}, {1, 1});
    listRect.SetPivot({0.5f, 1});
    auto* group = list->AddComponent<VerticalLayoutGroup>();
    group->spacing = 4;
    for (int i = 0; i < ROWS; ++i) {
        // The position is only a start value, since the layout group places the rows. At 60 high
        // with gaps of 4, 24 rows need 1,532 units against the viewport's 760, so many fall
        // outside the mask.
        GameObject* row = Element(t, "Row", list, {0, 0}, {500, 60});
        Picture(row);
        row->AddComponent<Button>();
        Picture(Element(t, "Icon", row, {8, 8}, {44, 44}));
        auto* label = Element(t, "Label", row, {60, 10}, {300, 40})->AddComponent<Text>();
        label->text = "Stage " + std::to_string(i + 1);
        label->fontSize = 24;
        // Subtracting row, icon and label leaves five badges. They start at x = 370, past the
        // label's end at 360, and step by 24; the last covers 466 to 486, inside the 500 wide row.
        for (int b = 0; b < PARTS_PER_ROW - 3; ++b) Picture(Element(t, "Badge", row, {370.0f + 24.0f * b, 18}, {20, 20}));
    }
    // These five are children of the canvas, so neither the list's layout group nor the viewport's
    // mask applies to them.
    Picture(Element(t, "Header", canvas, {0, 880}, {540, 80}));
    Picture(Element(t, "Title", canvas, {20, 890}, {300, 60}));
    Picture(Element(t, "Close", canvas, {470, 890}, {60, 60}))->GetGameObject().AddComponent<Button>();
    Picture(Element(t, "Footer", canvas, {0, 0}, {540, 90}));
    Picture(Element(t, "Hint", canvas, {20, 20}, {500, 50}));
    return canvas;
}

void BM_LayoutAndHitTest200(benchmark::State& state) {
    Screen::Reset();
    testing::TestWorld t;
    Canvas* canvas = BuildScreen(t)->GetComponent<Canvas>();
    // One layout before the loop keeps the first, cold pass out of the timing.
    canvas->UpdateLayout();
    glm::vec2 point{300, 600};  // a row's label, under the badges' column
    for (auto _ : state) {
        canvas->UpdateLayout();
        benchmark::DoNotOptimize(UIRaycaster::Raycast(point));
    }
    // Worked out from the constants, 3 + 192 + 5 = 200, not counted from the screen, so a change
    // to BuildScreen must be repeated here.
    state.counters["elements"] = 3 + ROWS * PARTS_PER_ROW + 5;
}
BENCHMARK(BM_LayoutAndHitTest200)->Unit(benchmark::kMicrosecond);

void BM_DrawList200(benchmark::State& state) {
    Screen::Reset();
    testing::TestWorld t;
    BuildScreen(t);
    std::vector<UIDrawItem> items;
    for (auto _ : state) {
        // Emptied each pass so that items holds one frame's list, while its capacity is kept for
        // the next.
        items.clear();
        UIDrawList::Collect(items);
        benchmark::DoNotOptimize(items.data());
    }
    // Measured from the last pass, unlike the fixed element count of the layout benchmark.
    state.counters["items"] = static_cast<double>(items.size());
}
BENCHMARK(BM_DrawList200)->Unit(benchmark::kMicrosecond);
}  // namespace
