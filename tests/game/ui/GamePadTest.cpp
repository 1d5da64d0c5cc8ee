// The game pad from its real asset: the control group of each scheme, the one button turning
// through the input system exactly like the space key, the stick's threshold and trailing base,
// the cross key, and the floating stick widget.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/ui/CanvasGroup.h"
#include "game/GameComponents.h"
#include "game/core/DebugManager.h"
#include "game/input/InputManager.h"
#include "game/ui/controls/GamePadView.h"
#include "game/ui/controls/InputPanel.h"
#include "game/ui/controls/OnScreenButtonCustom.h"
#include "game/ui/controls/OnScreenStickCustom.h"
#include "game/ui/framework/UIViewManager.h"
#include "tests/engine/ui/UITestSupport.h"

using namespace uitest;
using game::DebugManager;
using game::GameInputType;
using game::GamePadView;
using game::InputManager;

namespace {

class GamePad : public UITest {
protected:
    void SetUp() override {
        game::RegisterGameComponents();
        t.Create("RootUI");
        t.UseInput();
        InputManager::Instance().Init(InputSystem::Main());
        InputManager::Instance().SetTurn([this] { ++turns; }, {});
    }
    void TearDown() override {
        DebugManager::Instance().GameInputType = GameInputType::OneButton;
        game::UIViewManager::Instance().DestroyAll();
        t.Step();  // the pad's controls let go of their virtual devices
    }
    // The pad as the stage scene has it once play starts: shown, its first frame run.
    GamePadView* AddPad(GameInputType type) {
        DebugManager::Instance().GameInputType = type;
        pad = game::UIViewManager::Instance().AddView<GamePadView>("GamePadView", true);
        EXPECT_NE(pad, nullptr);
        pad->Show(false);
        t.Step();
        pad->Show(true);
        pad->ShowButton(true);
        return pad;
    }
    GameObject* Named(const std::string& name) { return FindNamed(pad->GetGameObject(), name); }
    glm::vec2 CentreOf(const std::string& name) {
        Canvas::UpdateAllLayouts();
        return static_cast<RectTransform&>(Named(name)->GetTransform()).WorldRect().Center();
    }
    glm::vec2 Stick() const { return InputManager::Instance().LeftStick(); }

    GamePadView* pad = nullptr;
    int turns = 0;
};

TEST_F(GamePad, ShowsTheGroupOfTheSchemeChosenWhenItStarts) {
    struct Case {
        GameInputType type;
        bool stick, cross, one;
    };
    const Case cases[] = {
        {GameInputType::Stick, true, false, false},
        {GameInputType::Cross, false, true, false},
        {GameInputType::OneButton, false, false, true},
        {GameInputType::Max, false, false, true},  // not a scheme: the groups stay as the asset has them
        {static_cast<GameInputType>(7), false, false, true},
    };
    for (const Case& c : cases) {
        AddPad(c.type);
        int type = static_cast<int>(c.type);
        EXPECT_EQ(pad->stick->ActiveSelf(), c.stick) << type;
        EXPECT_EQ(pad->crossKey->ActiveSelf(), c.cross) << type;
        EXPECT_EQ(pad->oneButton->ActiveSelf(), c.one) << type;
        // A scheme chosen while the pad runs shows from the next pad on.
        DebugManager::Instance().GameInputType = GameInputType::Stick;
        t.Step();
        EXPECT_EQ(pad->stick->ActiveSelf(), c.stick) << type;
        game::UIViewManager::Instance().DestroyAll();
        t.Step();
    }
}

TEST_F(GamePad, ShowButtonSwitchesTheButtonPicture) {
    AddPad(GameInputType::OneButton);
    EXPECT_TRUE(pad->buttonImage->ActiveSelf());
    pad->ShowButton(false);
    EXPECT_FALSE(pad->buttonImage->ActiveSelf());
}

TEST_F(GamePad, ATapOnTheOneButtonTurnsOnceLikeTheSpaceKey) {
    AddPad(GameInputType::OneButton);
    glm::vec2 button = CentreOf("TurnButton");
    t.Tap(button);
    t.Step(3);
    EXPECT_EQ(turns, 1);
    t.PressKey("space");
    t.Step(2);
    EXPECT_EQ(turns, 2);

    // Held: one turn, the picture pressed in; released: no further turn, back to full size.
    auto* control = Named("TurnButton")->GetComponent<game::OnScreenButtonCustom>();
    t.PointerDown(button);
    t.StepSeconds(1.0f);
    EXPECT_EQ(turns, 3);
    EXPECT_NEAR(control->pushRect->LocalScale().x, game::OnScreenButtonCustom::PRESSED_SCALE, 1e-4f);
    t.PointerUp(button);
    t.StepSeconds(0.5f);
    EXPECT_EQ(turns, 3);
    EXPECT_NEAR(control->pushRect->LocalScale().x, 1.0f, 1e-4f);

    // Sliding off releases it; coming back does not press again.
    t.PointerDown(button);
    t.Step(2);
    t.PointerMove({5, 5});
    t.Step(2);
    t.PointerMove(button);
    t.Step(2);
    t.PointerUp(button);
    t.Step(2);
    EXPECT_EQ(turns, 4);
}

TEST_F(GamePad, OnlyTheShownGroupWrites) {
    AddPad(GameInputType::Stick);
    glm::vec2 where = CentreOf("OneButton");  // the one button's place, its group off
    t.Tap(where);
    t.Step(3);
    EXPECT_EQ(turns, 0);
}

TEST_F(GamePad, TheStickSendsRawOffsetsPastItsSquaredRangeWithTheBaseTrailing) {
    AddPad(GameInputType::Stick);
    auto* stick = Named("StickArea")->GetComponent<game::OnScreenStickCustom>();
    RectTransform& knob = *stick->stickTop.Get();
    RectTransform& base = *stick->stickBase.Get();
    const glm::vec2 knobRest = knob.AnchoredPosition();
    const glm::vec2 baseRest = base.AnchoredPosition();
    ASSERT_EQ(stick->movementRange(), 50.0f);
    ASSERT_EQ(stick->distanceTopToBase, 70.0f);
    const glm::vec2 origin = CentreOf("Stick");  // the stick group's centre: local (0, 0)

    PointerEventData e;
    auto at = [&](glm::vec2 local) {
        e.position = origin + local;  // the canvas is at scale 1 on the reference screen
        return &e;
    };
    struct Step {
        const char* what;
        char kind;  // 'd' down, 'm' drag, 'u' up
        glm::vec2 local;
        glm::vec2 sent;  // the move value after the frame
        glm::vec2 base;  // where the base is after the event
    };
    const Step steps[] = {
        {"a press moves knob and base under the finger, sends nothing", 'd', {100, 50}, {0, 0}, {100, 50}},
        {"a zero-length drag changes nothing", 'm', {100, 50}, {0, 0}, {100, 50}},
        {"within sqrt(50) units: nothing", 'm', {105, 55}, {0, 0}, {100, 50}},
        {"past it: the raw offset", 'm', {108, 50}, {8, 0}, {100, 50}},
        {"past the trailing distance: the offset before the base follows", 'm', {200, 50}, {100, 0}, {130, 50}},
        {"back near the base: the last offset stays", 'm', {133, 52}, {100, 0}, {130, 50}},
        {"lifted: (0, 0) and both back at rest", 'u', {133, 52}, {0, 0}, baseRest},
    };
    for (const Step& step : steps) {
        if (step.kind == 'd') stick->OnPointerDown(at(step.local));
        if (step.kind == 'm') stick->OnDrag(at(step.local));
        if (step.kind == 'u') stick->OnPointerUp(*at(step.local));
        t.Step();
        EXPECT_NEAR(Stick().x, step.sent.x, 1e-3f) << step.what;
        EXPECT_NEAR(Stick().y, step.sent.y, 1e-3f) << step.what;
        EXPECT_NEAR(base.AnchoredPosition().x, step.base.x, 1e-3f) << step.what;
        EXPECT_NEAR(base.AnchoredPosition().y, step.base.y, 1e-3f) << step.what;
    }
    EXPECT_EQ(knob.AnchoredPosition(), knobRest);

    auto expectArgumentError = [](const char* what, auto call) {
        try {
            call();
            ADD_FAILURE() << what << ": no argument error";
        } catch (const std::invalid_argument& error) {
            EXPECT_STREQ(error.what(), "eventData") << what;
        }
    };
    expectArgumentError("down", [&] { stick->OnPointerDown(static_cast<PointerEventData*>(nullptr)); });
    expectArgumentError("drag", [&] { stick->OnDrag(static_cast<PointerEventData*>(nullptr)); });
}

TEST_F(GamePad, TheStickDrivesTheMoveValueThroughThePointer) {
    AddPad(GameInputType::Stick);
    glm::vec2 start = CentreOf("Stick");
    t.PointerDown(start);
    t.PointerMove(start + glm::vec2(0, 40));
    t.Step(3);
    EXPECT_GT(Stick().y, 7.0f);  // canvas units, not normalised
    EXPECT_NEAR(Stick().x, 0.0f, 1e-3f);
    t.PointerUp(start + glm::vec2(0, 40));
    t.Step(3);
    EXPECT_EQ(Stick(), glm::vec2(0.0f));
}

TEST_F(GamePad, TheCrossKeyHoldsItsDirectionWhilePressed) {
    AddPad(GameInputType::Cross);
    struct Case {
        const char* key;
        glm::vec2 move;
    };
    for (const Case& c : {Case{"Right", {1, 0}}, Case{"Up", {0, 1}}, Case{"Left", {-1, 0}}, Case{"Down", {0, -1}}}) {
        glm::vec2 key = CentreOf(c.key);
        t.PointerDown(key);
        t.Step(3);
        EXPECT_EQ(Stick(), c.move) << c.key;
        t.PointerUp(key);
        t.Step(3);
        EXPECT_EQ(Stick(), glm::vec2(0.0f)) << c.key;
    }
    EXPECT_EQ(turns, 0);
}

// The floating widget built in code: a 200 x 200 square centred on (200, 200), base and knob at
// its centre, trailing 20 units, fading over half a second.
TEST_F(GamePad, TheFloatingStickReportsTheSquaredRatioAndFadesAfterTheDrag) {
    GameObject* canvas = MakeCanvas(t, "Canvas", 0);
    GameObject* widgetObject = MakeImage(t, "Panel", canvas, {100, 100, 200, 200});
    auto& panel = static_cast<RectTransform&>(widgetObject->GetTransform());
    panel.SetPivot({0.5f, 0.5f});  // local (0, 0) at its centre
    panel.SetAnchoredPosition({200, 200});
    auto* group = widgetObject->AddComponent<CanvasGroup>();
    auto centred = [&](const char* name) {
        auto& r = RectTransform::Require(*t.Create(name, &widgetObject->GetTransform()));
        r.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
        r.SetSizeDelta({40, 40});
        return &r;
    };
    RectTransform* base = centred("Base");
    RectTransform* knob = centred("Knob");
    widgetObject->SetActive(false);
    auto* widget = widgetObject->AddComponent<game::InputPanel>();
    widget->canvasGroup = group;
    widget->stickBase = base;
    widget->stickTop = knob;
    widget->distance = 20.0f;
    widget->hideInterval = 0.5f;
    widgetObject->SetActive(true);
    std::vector<glm::vec2> moves, cancels;
    widget->Init([&](glm::vec2 v) { moves.push_back(v); }, [&](glm::vec2 v) { cancels.push_back(v); });
    group->alpha = 0.0f;

    t.PointerDown({200, 200});
    t.PointerMove({240, 200});
    t.Step();
    EXPECT_EQ(group->alpha, 1.0f);
    ASSERT_FALSE(moves.empty());
    EXPECT_NEAR(moves.back().x, 4.0f, 1e-3f);  // 40 units out: (40 / 20) squared along x
    EXPECT_NEAR(base->AnchoredPosition().x, 20.0f, 1e-3f);
    t.PointerUp({240, 200});
    t.Step();
    ASSERT_EQ(cancels.size(), 1u);
    EXPECT_EQ(cancels[0], glm::vec2(0.0f));
    EXPECT_EQ(knob->AnchoredPosition(), glm::vec2(0.0f));
    EXPECT_GT(group->alpha, 0.0f);
    t.StepSeconds(0.6f);
    EXPECT_EQ(group->alpha, 0.0f);
}

}  // namespace
