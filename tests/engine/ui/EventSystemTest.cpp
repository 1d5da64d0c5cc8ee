// Pointer events: press, release and click go where they should; a drag past the threshold
// cancels the click; exit comes when the pointer leaves or lifts; buttons look pressed while
// held; scroll views drag and wheel their content within limits.
#include <gtest/gtest.h>

#include <functional>

#include "UITestSupport.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIInput.h"

using namespace uitest;

class EventSystemTest : public UITest {
protected:
    void SetUp() override {
        canvas = MakeCanvas(t, "Screen", 0);
        panel = MakeElement(t, "Panel", canvas, {0, 0, 400, 400});
        panel->AddComponent<PointerRecorder>()->log = &log;
        button = MakeImage(t, "Button", panel, {100, 100, 100, 100});
        auto* b = button->AddComponent<Button>();
        b->OnClick.AddListener([this] { log.push_back("OnClick"); });
        other = MakeImage(t, "Other", canvas, {300, 300, 50, 50});
    }
    void Run(const std::vector<std::pair<EventSystem::PointerAction, glm::vec2>>& events) {
        for (const auto& [action, at] : events) this->events->InjectPointer(action, at);
        t.Step();
    }
    // The content hangs from the view's top edge, 500 high in a 200-high view.
    static RectTransform& TopAnchoredContent(ScrollRect& scroll, GameObject& content) {
        auto& rect = static_cast<RectTransform&>(content.GetTransform());
        rect.SetAnchors({0, 1}, {0, 1});
        rect.SetPivot({0, 1});
        rect.SetAnchoredPosition({0, 0});
        scroll.content = &rect;
        return rect;
    }
    std::vector<std::string> log;
    GameObject *canvas, *panel, *button, *other;
};

using A = EventSystem::PointerAction;

TEST_F(EventSystemTest, AWindowShowingTheSurfaceAtTwiceItsSizeTakesWindowPoints) {
    Screen::SetSize(270, 480);
    Screen::SetWindowSize(540, 960);
    EXPECT_EQ(UIInput::LocateOnWindow("Button"), glm::vec2(300, 660));  // the button's centre, (150, 150)
    PointerEvent down;
    down.type = PointerEventType::Down;
    down.position = {300, 660};
    PointerEvent up = down;
    up.type = PointerEventType::Up;
    UIInput::ForwardPointerEvents({down, up});
    t.Step();
    EXPECT_EQ(log, (std::vector<std::string>{"OnClick", "Panel:exit"}));
    // Shown as it is, the same window point is (300, 300), on the other image, which hears nothing.
    log.clear();
    Screen::SetSize(540, 960);
    EXPECT_EQ(HitName(Screen::FromWindowPoint(down.position)), "Other");
    UIInput::ForwardPointerEvents({down, up});
    t.Step();
    EXPECT_TRUE(log.empty());
}

TEST_F(EventSystemTest, TapClicksTheButtonInTheNextUpdateWithScreenPosition) {
    events->Tap({150, 150});
    EXPECT_TRUE(log.empty());  // queued until the event system's update
    t.Step();
    EXPECT_EQ(log, (std::vector<std::string>{"OnClick", "Panel:exit"}));
    EXPECT_EQ(events->CurrentPointer().position, glm::vec2(150, 150));
}

TEST_F(EventSystemTest, EventsGoToTheNearestHandlerUpwards) {
    button->GetComponent<Button>()->SetEnabled(false);  // a disabled handler hears nothing
    Run({{A::Down, {150, 150}}, {A::Up, {150, 150}}});
    EXPECT_EQ(log, (std::vector<std::string>{"Panel:down", "Panel:up", "Panel:click", "Panel:exit"}));
}

TEST_F(EventSystemTest, ReleaseElsewhereSendsUpToThePressedObjectButNoClick) {
    button->GetComponent<Button>()->SetEnabled(false);
    Run({{A::Down, {150, 150}}, {A::Move, {152, 152}}, {A::Up, {320, 320}}});
    // No drag began (the panel is a drag handler, but 2 pixels are under the threshold)...
    EXPECT_EQ(log, (std::vector<std::string>{"Panel:down", "Panel:up", "Panel:exit"}));
}

TEST_F(EventSystemTest, DragPastTheThresholdCancelsTheClick) {
    Run({{A::Down, {150, 150}}, {A::Move, {150, 159}}});
    EXPECT_TRUE(log.empty());  // 9 pixels: still a tap
    Run({{A::Move, {150, 160}}, {A::Move, {150, 170}}, {A::Up, {150, 150}}});
    // The button took the press; the panel takes the drag; back over the button, no click.
    EXPECT_EQ(log, (std::vector<std::string>{"Panel:beginDrag", "Panel:drag", "Panel:drag", "Panel:endDrag",
                                             "Panel:exit"}));
    EXPECT_FALSE(button->GetComponent<Button>()->IsPressed());  // its pointer up came at the drag start
}

TEST_F(EventSystemTest, ExitComesWhenThePointerLeavesWhilePressed) {
    panel->GetComponent<PointerRecorder>()->SetEnabled(false);
    auto* rec = button->AddComponent<PointerRecorder>();
    rec->log = &log;
    Run({{A::Down, {150, 150}}, {A::Move, {160, 150}}, {A::Move, {250, 150}}, {A::Move, {160, 150}}});
    EXPECT_EQ(log, (std::vector<std::string>{"Button:down", "Button:beginDrag", "Button:drag", "Button:exit",
                                             "Button:drag", "Button:drag"}));
    log.clear();
    Run({{A::Up, {160, 150}}});
    EXPECT_EQ(log, (std::vector<std::string>{"Button:up", "Button:endDrag", "Button:exit"}));
}

TEST_F(EventSystemTest, ScrollViewDragsItsContentWithinLimitsAndClipsIt) {
    GameObject* view = MakeImage(t, "View", canvas, {400, 0, 100, 200});
    view->AddComponent<RectMask>();
    auto* scroll = view->AddComponent<ScrollRect>();
    GameObject* content = MakeElement(t, "Content", view, {0, 0, 100, 500});
    RectTransform& contentRect = TopAnchoredContent(*scroll, *content);
    GameObject* rowButton = MakeImage(t, "RowButton", content, {0, 400, 100, 100});
    int clicks = 0;
    rowButton->AddComponent<Button>()->OnClick.AddListener([&] { ++clicks; });

    EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 1.0f, 1e-4f);  // at the top
    Run({{A::Down, {450, 150}}, {A::Move, {450, 170}}, {A::Move, {450, 250}}, {A::Up, {450, 250}}});
    EXPECT_EQ(clicks, 0);
    EXPECT_NEAR(contentRect.AnchoredPosition().y, 100.0f, 1e-3f);
    EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 1.0f - 100.0f / 300.0f, 1e-4f);

    Run({{A::Down, {450, 150}}, {A::Move, {450, 900}}, {A::Up, {450, 900}}});
    EXPECT_NEAR(contentRect.AnchoredPosition().y, 300.0f, 1e-3f);  // clamped at the bottom
    Run({{A::Down, {450, 150}}, {A::Move, {450, -900}}, {A::Up, {450, -900}}});
    EXPECT_NEAR(contentRect.AnchoredPosition().y, 0.0f, 1e-3f);

    scroll->SetVerticalNormalizedPosition(0.0f);
    EXPECT_NEAR(contentRect.AnchoredPosition().y, 300.0f, 1e-3f);
    events->Tap({450, 150});  // the row is now scrolled out of the mask below the view top
    t.Step();
    EXPECT_EQ(clicks, 0);
    scroll->SetVerticalNormalizedPosition(1.0f);
    events->Tap({450, 150});
    t.Step();
    EXPECT_EQ(clicks, 1);
}

TEST_F(EventSystemTest, AButtonLooksPressedFromPressUntilReleaseOrLeaving) {
    auto* b = button->GetComponent<Button>();
    auto* image = button->GetComponent<UIImage>();
    GameObject* label = MakeElement(t, "Label", button, {0, 0, 100, 100});  // a graphic that is not the target
    auto* text = label->AddComponent<Text>();
    panel->GetComponent<PointerRecorder>()->SetEnabled(false);  // no drag handler: leaving is an exit
    struct Case {
        const char* what;
        Button::Transition transition;
        std::vector<std::pair<A, glm::vec2>> held;  // events after which the button is held
        std::vector<std::pair<A, glm::vec2>> after;  // events after which it is not
    };
    const Case cases[] = {
        {"tint, released on it", Button::Transition::ColorTint, {{A::Down, {150, 150}}}, {{A::Up, {150, 150}}}},
        {"tint, slid off it", Button::Transition::ColorTint, {{A::Down, {150, 150}}, {A::Move, {155, 150}}},
         {{A::Move, {350, 50}}}},
        {"scale, released elsewhere", Button::Transition::Scale, {{A::Down, {150, 150}}}, {{A::Up, {350, 50}}}},
    };
    for (const Case& c : cases) {
        b->transition = c.transition;
        Run(c.held);
        bool tint = c.transition == Button::Transition::ColorTint;
        EXPECT_TRUE(b->IsPressed()) << c.what;
        EXPECT_EQ(image->DrawColor(), tint ? Button::DEFAULT_PRESSED_COLOR : glm::vec4(1.0f)) << c.what;
        EXPECT_EQ(text->tint, glm::vec4(1.0f)) << c.what;
        EXPECT_FLOAT_EQ(button->GetTransform().LocalScale().x, tint ? 1.0f : Button::DEFAULT_PRESSED_SCALE) << c.what;
        Run(c.after);
        EXPECT_FALSE(b->IsPressed()) << c.what;
        EXPECT_EQ(image->DrawColor(), glm::vec4(1.0f)) << c.what;
        EXPECT_FLOAT_EQ(button->GetTransform().LocalScale().x, 1.0f) << c.what;
        Run({{A::Up, {350, 50}}});
    }
    b->interactable = false;
    Run({{A::Down, {150, 150}}});
    EXPECT_EQ(image->DrawColor(), glm::vec4(1.0f));  // a disabled button does not react
}

TEST_F(EventSystemTest, TheMouseWheelScrollsTheViewUnderThePointerWithinLimits) {
    GameObject* view = MakeImage(t, "View", canvas, {400, 0, 100, 200});
    auto* scroll = view->AddComponent<ScrollRect>();
    GameObject* content = MakeElement(t, "Content", view, {0, 0, 100, 500});
    RectTransform& contentRect = TopAnchoredContent(*scroll, *content);
    MakeImage(t, "Row", content, {0, 400, 100, 100});  // the wheel over a row reaches the view

    struct Step {
        glm::vec2 at;
        float notches;  // +y away from the user: back towards the top
        float expectedY;
    };
    const Step steps[] = {
        {{450, 150}, -1.0f, 50.0f},   // one notch down shows what lies below
        {{450, 150}, -2.5f, 175.0f},
        {{450, 150}, -10.0f, 300.0f},  // clamped at the bottom
        {{150, 150}, 3.0f, 300.0f},    // not over the view: nothing moves
        {{450, 150}, 1.0f, 250.0f},
        {{450, 150}, 20.0f, 0.0f},     // clamped at the top
    };
    for (const Step& step : steps) {
        t.Scroll(step.at, {0.0f, step.notches});  // through the input system, as the wheel comes
        t.Step();
        EXPECT_NEAR(contentRect.AnchoredPosition().y, step.expectedY, 1e-3f) << step.notches;
    }
}

// The view clamps once a frame, and only works its bounds out again when the content or the view
// has moved or changed size since the content last sat within its limits: every such change,
// made by any means, must still be caught.
TEST_F(EventSystemTest, AScrollViewBringsBackContentMovedOrResizedByOtherMeansAtTheNextFrame) {
    GameObject* view = MakeImage(t, "View", canvas, {400, 0, 100, 200});
    auto* scroll = view->AddComponent<ScrollRect>();
    GameObject* content = MakeElement(t, "Content", view, {0, 0, 100, 500});
    RectTransform& contentRect = TopAnchoredContent(*scroll, *content);
    auto& viewRect = static_cast<RectTransform&>(view->GetTransform());
    struct Step {
        const char* what;
        std::function<void()> change;
        float expectedY;
    };
    const Step steps[] = {
        {"nothing changed", [] {}, 0.0f},
        {"content pulled below its top", [&] { contentRect.SetAnchoredPosition({0, -40}); }, 0.0f},
        {"content pushed past its bottom", [&] { contentRect.SetAnchoredPosition({0, 420}); }, 300.0f},
        {"the view made taller", [&] { viewRect.SetSizeDelta({100, 300}); }, 200.0f},
        {"the view taller than the content", [&] { viewRect.SetSizeDelta({100, 600}); }, 0.0f},
        {"the view back to its height", [&] { viewRect.SetSizeDelta({100, 200}); }, 0.0f},
        {"content scrolled within limits", [&] { contentRect.SetAnchoredPosition({0, 120}); }, 120.0f},
        {"the content made shorter", [&] { contentRect.SetSizeDelta({100, 250}); }, 50.0f},
        {"the canvas moved with both", [&] { canvas->GetTransform().SetLocalPosition({7, 9, 0}); }, 50.0f},
        {"the view moved off its content", [&] { viewRect.SetAnchoredPosition({400, 100}); }, 50.0f},
        {"vertical scrolling switched off", [&] {
             scroll->vertical = false;
             contentRect.SetAnchoredPosition({0, 900});
         }, 900.0f},
        {"and on again", [&] { scroll->vertical = true; }, 50.0f},
    };
    for (const Step& step : steps) {
        step.change();
        t.Step();
        EXPECT_NEAR(contentRect.AnchoredPosition().y, step.expectedY, 1e-3f) << step.what;
    }
}
