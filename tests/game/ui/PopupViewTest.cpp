// The popup of the real screen asset: button layouts, OK and No with their callbacks, and a
// scroll position that a re-initialisation keeps and Open resets.
#include <gtest/gtest.h>

#include "game/GameComponents.h"
#include "game/ui/framework/UIViewManager.h"
#include "game/ui/screens/PopupView.h"
#include "tests/engine/ui/UITestSupport.h"

using namespace uitest;
using game::PopupView;

namespace {

// Loads the real popup through the view manager and presses its buttons with taps through the
// event system, so hit testing and the button actions take part in each press.
class Popup : public UITest {
protected:
    void SetUp() override {
        game::RegisterGameComponents();
        // AddView places screens under the object of this name, so it is created first.
        t.Create("RootUI");
        popup = game::UIViewManager::Instance().AddView<PopupView>("PopupView", true);
        ASSERT_NE(popup, nullptr);
        t.StepSeconds(1.0f);  // past the buttons' start-up lock-out
    }
    void TapButton(game::CustomButton& button) {
        // The button may just have been shown or moved with no frame since, so the layouts are
        // brought up to date before its rectangle is read; otherwise the tap could miss.
        Canvas::UpdateAllLayouts();
        Rect r = button.RectTransform()->WorldRect();
        events->Tap({r.x + r.width * 0.5f, r.y + r.height * 0.5f});
        t.StepSeconds(0.6f);
    }
    float OkX() const { return popup->okButton->RectTransform()->AnchoredPosition().x; }

    PopupView* popup = nullptr;
};

TEST_F(Popup, StartsHiddenAndSwitchesBetweenTheTwoButtonLayouts) {
    EXPECT_FALSE(popup->IsShow());
    popup->ShowOkOnly();
    EXPECT_FALSE(popup->noButton->GetGameObject().ActiveSelf());
    // OK sits at anchored x 0 when it stands alone and moves aside to CANCEL_LAYOUT_OK_X when No
    // is shown.
    EXPECT_EQ(OkX(), 0.0f);
    popup->ShowCancel();
    EXPECT_TRUE(popup->noButton->GetGameObject().ActiveSelf());
    EXPECT_EQ(OkX(), PopupView::CANCEL_LAYOUT_OK_X);
}

TEST_F(Popup, OkAndNoHideThePopupThenRunTheirOwnCallback) {
    int oks = 0, nos = 0;
    // The same popup is initialised twice. Final counts of one each show that a button runs only
    // its own callback, and that the second Init replaces the callbacks: had they piled up, the No
    // press would count two.
    for (bool pressOk : {true, false}) {
        popup->Init("Title", "Content", [&] { ++oks; }, [&] { ++nos; });
        EXPECT_FALSE(popup->IsShow());  // Init leaves it to the caller to show it
        popup->ShowCancel();
        popup->Show(true);
        TapButton(pressOk ? *popup->okButton.Get() : *popup->noButton.Get());
        EXPECT_FALSE(popup->IsShow());
    }
    EXPECT_EQ(oks, 1);
    EXPECT_EQ(nos, 1);
    EXPECT_EQ(popup->titleText->text, "Title");
    EXPECT_EQ(popup->contentText->text, "Content");
}

TEST_F(Popup, ReinitialisingKeepsTheScrollPositionAndOpenScrollsToTheTop) {
    std::string longText;
    // 200 lines overflow the popup, which gives the scroll position a range to move in.
    for (int i = 0; i < 200; ++i) longText += "A line of the licence text that wraps in the popup.\n";
    popup->Init("License", longText, nullptr, nullptr);
    popup->Show(true);
    // Position 1 is the top and 0 the bottom, so 0.25 is neither end and cannot be mistaken for a
    // reset.
    popup->scrollRect->SetVerticalNormalizedPosition(0.25f);
    popup->Show(false);

    popup->Init("License", longText, nullptr, nullptr);
    popup->Show(true);
    EXPECT_NEAR(popup->scrollRect->VerticalNormalizedPosition(), 0.25f, 1e-3f);
    popup->Open();
    EXPECT_NEAR(popup->scrollRect->VerticalNormalizedPosition(), 1.0f, 1e-3f);
    EXPECT_TRUE(popup->IsShow());
}

}  // namespace
