// Coin counter and heart gauge: set and count-up, pop-in and shrink-out, the order hearts
// empty and fill in, and the calls that must do nothing.
#include <gtest/gtest.h>

#include <set>

#include "game/ui/widgets/CoinWidget.h"
#include "game/ui/widgets/HeartGauge.h"
#include "tests/engine/ui/UITestSupport.h"

using namespace uitest;
using game::HeartGauge;
using game::HeartWidget;

namespace {
// Builds a row of three hearts by hand on a test canvas, and a coin counter in its own test, then
// steps time to watch them change. The gauge keeps the heart count and chooses which heart
// changes, while each heart runs its own animation. Most checks wait 0.6 s, by which time a pop-in
// or shrink has ended; shorter waits look at the state in between, where a shrinking heart still
// counts as full.
class Widgets : public UITest {
protected:
    void SetUp() override {
        GameObject* canvas = MakeCanvas(t, "Screen", 0);
        GameObject* row = MakeElement(t, "Hearts", canvas, {0, 0, 300, 100});
        gauge = row->AddComponent<HeartGauge>();
        for (int i = 0; i < 3; ++i) {
            GameObject* widget = MakeElement(t, "Heart" + std::to_string(i), row, {100.0f * i, 0, 100, 100});
            auto* heart = widget->AddComponent<HeartWidget>();
            heart->heartBaseImage = MakeImage(t, "Base", widget, {0, 0, 100, 100})->GetComponent<UIImage>();
            heart->heartImage = MakeImage(t, "Fill", widget, {0, 0, 100, 100})->GetComponent<UIImage>();
            // The order of the list is the order in which the gauge empties its hearts, so heart 0
            // at the left goes first.
            gauge->heartList.emplace_back(heart);
        }
    }
    // The index isn't checked; callers keep to 0 to 2, and to what the list holds if they shorten
    // it.
    HeartWidget& Heart(int i) { return *gauge->heartList[static_cast<size_t>(i)].Get(); }
    float FillScale(int i) { return Heart(i).heartImage->Rect().LocalScale().x; }
    std::vector<bool> Full() {
        std::vector<bool> out;
        for (int i = 0; i < 3; ++i) out.push_back(Heart(i).IsFull());
        return out;
    }
    void SetFills(bool on) {
        for (int i = 0; i < 3; ++i) Heart(i).SetEnabled(on);
    }
    // Owned by the row object it was added to, so it is never deleted here.
    HeartGauge* gauge = nullptr;
};
}  // namespace

TEST_F(Widgets, InitWithFullHeartsShowsThemStillAndEmptyHeartsPopIn) {
    // The fill images start out enabled, so the hearts are already full and Init has nothing to
    // animate.
    gauge->Init(3);
    t.StepSeconds(0.2f);
    for (int i = 0; i < 3; ++i) EXPECT_FLOAT_EQ(FillScale(i), 1.0f);  // no animation
    EXPECT_EQ(Full(), (std::vector<bool>{true, true, true}));

    // With the fills off, the same Init call has to bring each heart in from scale 0.
    SetFills(false);
    gauge->Init(3);
    EXPECT_EQ(Full(), (std::vector<bool>{true, true, true}));  // enabled at once
    EXPECT_FLOAT_EQ(FillScale(0), 0.0f);
    t.StepSeconds(0.3f);
    EXPECT_GT(FillScale(0), 0.8f);  // back-out: overshoots before it settles
    t.StepSeconds(0.3f);
    for (int i = 0; i < 3; ++i) EXPECT_FLOAT_EQ(FillScale(i), 1.0f);
    EXPECT_TRUE(Heart(0).heartBaseImage->IsEnabled());
}

TEST_F(Widgets, SubHeartEmptiesFromTheFirstAndAddHeartRefillsInReverse) {
    gauge->Init(3);
    gauge->SubHeart();
    EXPECT_TRUE(Heart(0).IsFull());  // still full while it shrinks
    t.StepSeconds(0.6f);
    EXPECT_EQ(Full(), (std::vector<bool>{false, true, true}));
    EXPECT_TRUE(Heart(0).heartBaseImage->IsEnabled());
    gauge->AddHeart();
    t.StepSeconds(0.6f);
    EXPECT_EQ(Full(), (std::vector<bool>{true, true, true}));
    EXPECT_EQ(gauge->currentHeartNum, 3);
    gauge->AddHeart();  // at the maximum: nothing
    EXPECT_EQ(gauge->currentHeartNum, 3);

    // One call more than there are hearts: the fourth finds the count at 0 and must leave it
    // there. The hearts empty in the order 0, 1, 2, so the first to come back is heart 2.
    for (int i = 0; i < 4; ++i) {
        gauge->SubHeart();
        t.StepSeconds(0.6f);
    }
    EXPECT_EQ(Full(), (std::vector<bool>{false, false, false}));
    EXPECT_EQ(gauge->currentHeartNum, 0);
    gauge->AddHeart();
    t.StepSeconds(0.6f);
    EXPECT_EQ(Full(), (std::vector<bool>{false, false, true}));  // the last emptied fills first
}

TEST_F(Widgets, CallsThatMustDoNothing) {
    gauge->Init(3);
    // Valid indices are 0 to 2 with a maximum of 3.
    gauge->SetHeartActive(3);  // beyond heartNumMax
    gauge->SetHeartActive(0);  // already full
    t.Step();
    EXPECT_FLOAT_EQ(FillScale(0), 1.0f);

    Heart(1).SetActiveHeart(false);
    t.StepSeconds(0.2f);
    Heart(1).SetActiveHeart(true);  // while it shrinks: still counts as full, so nothing
    // The two waits add up to 0.6 s from the start of the shrink, which must run to its end
    // without being reversed by the second call.
    t.StepSeconds(0.4f);
    EXPECT_FALSE(Heart(1).IsFull());
    EXPECT_FLOAT_EQ(FillScale(1), 0.0f);
}

TEST_F(Widgets, InitWithClearShowsEmptyHeartsThatTheResultFillsOneByOne) {
    gauge->InitWithClear(3);
    EXPECT_EQ(Full(), (std::vector<bool>{false, false, false}));
    EXPECT_EQ(gauge->currentHeartNum, 0);
    EXPECT_TRUE(Heart(2).heartBaseImage->IsEnabled());
    gauge->SetHeartActive(0);
    t.StepSeconds(0.6f);
    EXPECT_EQ(Full(), (std::vector<bool>{true, false, false}));
    // SetHeartActive changes only the picture. The count stays at 0 although a heart is lit,
    // unlike after AddHeart.
    EXPECT_EQ(gauge->currentHeartNum, 0);

    Heart(0).Show(false);
    EXPECT_FALSE(Heart(0).heartBaseImage->IsEnabled());
    EXPECT_FALSE(Heart(0).IsFull());
    gauge->Clear();
    EXPECT_EQ(Full(), (std::vector<bool>{false, false, false}));
}

TEST_F(Widgets, ARowShorterThanTheCountIsSkippedNotOverrun) {
    // The count starts at 3 with only two widgets. The third loss has no heart to animate, but it
    // must still bring the count down to 0.
    gauge->heartList.resize(2);
    gauge->Init(3);
    for (int i = 0; i < 3; ++i) gauge->SubHeart();
    t.StepSeconds(0.6f);
    EXPECT_EQ(gauge->currentHeartNum, 0);
}

TEST_F(Widgets, CoinSetAndCountUp) {
    GameObject* coin = MakeElement(t, "Coin", nullptr, {0, 0, 100, 40});
    auto* widget = coin->AddComponent<game::CoinWidget>();
    auto* text = MakeElement(t, "Value", coin, {0, 0, 100, 40})->AddComponent<game::UIText>();
    widget->coinValue = text;
    widget->Set(7);
    EXPECT_EQ(text->text, "7");

    widget->Play(0);
    std::set<std::string> shown;
    // 25 frames are about 0.83 s, longer than a count takes. The set would hold any other value
    // shown on the way, including the 7 from before.
    for (int i = 0; i < 25; ++i) {
        shown.insert(text->text);
        t.Step();
    }
    EXPECT_EQ(shown, (std::set<std::string>{"0"}));

    widget->Play(12);
    EXPECT_EQ(text->text, "0");
    t.StepSeconds(0.3f);
    // Halfway through, the text must lie strictly between the ends, which rules out a jump
    // straight to 12.
    int midway = std::stoi(text->text);
    EXPECT_GT(midway, 0);
    EXPECT_LT(midway, 12);
    t.StepSeconds(0.35f);
    EXPECT_EQ(text->text, "12");

    widget->Play(100);
    t.StepSeconds(0.3f);
    widget->Play(5);  // its own count from 0; the first keeps writing until it ends
    // The first count ends within about 0.65 s of its start and the second began 0.3 s later, so
    // 0.7 s more sees both finished.
    t.StepSeconds(0.7f);
    EXPECT_EQ(text->text, "5");  // the later one wrote last
}
