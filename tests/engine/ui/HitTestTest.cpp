// Hit testing: the highest sorting order first, then the last in hierarchy order; only
// active, enabled raycast targets; masks and blocks-raycasts respected.
#include <gtest/gtest.h>

#include "UITestSupport.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectMask.h"

using namespace uitest;

class HitTest : public UITest {
protected:
    // Two overlapping screens: "Low" (order 0, made last) and "High" (order 5, made first).
    void SetUp() override {
        high = MakeCanvas(t, "High", 5);
        highButton = MakeImage(t, "HighButton", high, {0, 0, 100, 100});
        low = MakeCanvas(t, "Low", 0);
        lowBack = MakeImage(t, "LowBack", low, {0, 0, 300, 300});
        lowFront = MakeImage(t, "LowFront", low, {50, 50, 100, 100});
    }
    GameObject *high, *highButton, *low, *lowBack, *lowFront;
};

TEST_F(HitTest, HigherSortingOrderWinsThenLaterInHierarchy) {
    EXPECT_EQ(HitName({60, 60}), "HighButton");  // over all three
    EXPECT_EQ(HitName({120, 120}), "LowFront");  // later sibling drawn on top
    EXPECT_EQ(HitName({250, 250}), "LowBack");
    EXPECT_EQ(HitName({400, 400}), "");
    high->GetComponent<Canvas>()->sortingOrder = -1;
    EXPECT_EQ(HitName({60, 60}), "LowFront");
}

TEST_F(HitTest, OnlyActiveEnabledRaycastTargetsTakeHits) {
    struct Case {
        const char* what;
        std::function<void()> change;
        const char* expected;
    };
    const Case cases[] = {
        {"inactive object", [&] { highButton->SetActive(false); }, "LowFront"},
        {"inactive canvas", [&] { high->SetActive(false); }, "LowFront"},
        {"disabled graphic", [&] { highButton->GetComponent<UIImage>()->SetEnabled(false); }, "LowFront"},
        {"not a raycast target", [&] { highButton->GetComponent<UIImage>()->raycastTarget = false; }, "LowFront"},
        {"group lets touches through", [&] { high->AddComponent<CanvasGroup>()->blocksRaycasts = false; }, "LowFront"},
        {"hidden group still blocks", [&] { high->AddComponent<CanvasGroup>()->alpha = 0.0f; }, "HighButton"},
        {"picture-less image still blocks", [&] { highButton->GetComponent<UIImage>()->sprite.clear(); }, "HighButton"},
    };
    for (const auto& c : cases) {
        c.change();
        EXPECT_EQ(HitName({60, 60}), c.expected) << c.what;
        // Undo: fresh objects for the next case.
        for (auto* go : {high, low}) t.world.Destroy(go);
        t.Step();
        SetUp();
    }
}

TEST_F(HitTest, MasksClipHitsToTheirRectangle) {
    GameObject* viewport = MakeElement(t, "Viewport", low, {400, 400, 100, 100});
    viewport->AddComponent<RectMask>();
    MakeImage(t, "Row", viewport, {0, -50, 100, 200});  // sticks out below and above
    EXPECT_EQ(HitName({450, 450}), "Row");
    EXPECT_EQ(HitName({450, 380}), "");  // on the row, outside the mask
    EXPECT_EQ(HitName({450, 520}), "");
}
