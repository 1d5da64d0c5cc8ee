// The game's input actions end to end: the turn press, the move value from keys, gamepad and
// on-screen controls, and the turn callback's owner check.
#include "game/input/InputManager.h"

#include "engine/input/VirtualControl.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using engine::InputSystem;
using engine::VirtualControl;
using game::InputManager;
using game::InputSytem;
using game::OwnedCallback;

namespace {

class InputManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The manager is a single shared instance, while the input system is new for each test.
        // Init has to connect the two before a callback is set or a key is queued.
        manager.Init(system);
        manager.SetTurn([this] { ++turns; }, {});
    }
    // Queued events take effect only in Update, so each call stands for one frame with one key
    // event.
    void Key(const std::string& key, bool down) {
        system.QueueKey(key, down);
        system.Update();
    }
    void ExpectStick(glm::vec2 expected, const std::string& note) {
        glm::vec2 v = manager.LeftStick();
        EXPECT_NEAR(v.x, expected.x, 1e-4f) << note;
        EXPECT_NEAR(v.y, expected.y, 1e-4f) << note;
    }

    InputSystem system;
    InputManager& manager = InputManager::Instance();
    int turns = 0;
};

TEST_F(InputManagerTest, DescriptionHoldsTwoMapsFourteenActionsAndFiveSchemes) {
    InputSytem& actions = *manager.inputActions;
    EXPECT_EQ(actions.GetEnumerator().size(), 14u);
    EXPECT_EQ(actions.asset().Maps().size(), 2u);
    EXPECT_EQ(actions.XRScheme().deviceRequirements[0].controlPath, "<XRController>");
    EXPECT_EQ(actions.KeyboardMouseScheme().deviceRequirements.size(), 2u);
    EXPECT_TRUE(actions.Player().enabled() && actions.UI().enabled());
    engine::InputAction* action = nullptr;
    engine::InputBinding mask;
    mask.path = "<Keyboard>/space";
    // The mask gives only a path. A result of 0 or more is a found binding, and its action is
    // returned through the second argument.
    EXPECT_GE(actions.FindBinding(mask, action), 0);
    EXPECT_EQ(action, actions.Player().Turn());
}

TEST_F(InputManagerTest, SpaceTurnsOncePerPress) {
    struct Step { bool down; int turnsAfter; const char* note; };
    const Step steps[] = {
        {true, 1, "press"}, {true, 1, "held"}, {true, 1, "still held"}, {false, 1, "release"},
        {false, 1, "idle"}, {true, 2, "second press"}, {false, 2, "second release"},
    };
    for (const Step& step : steps) {
        Key("space", step.down);
        // The steps with the key down run two frames, the second without an event, so a callback
        // fired on every held frame would be counted.
        if (step.down) system.Update();  // a frame with no event changes nothing either
        EXPECT_EQ(turns, step.turnsAfter) << step.note;
    }
}

TEST_F(InputManagerTest, OnlySpaceTurns) {
    for (const char* key : {"enter", "w", "d"}) {
        Key(key, true);
        // Each key is released before the next, so that no press hides another.
        Key(key, false);
    }
    system.QueuePointer({.type = engine::PointerEventType::Down});
    system.QueuePointer({.type = engine::PointerEventType::Up});
    system.Update();
    EXPECT_EQ(turns, 0);
}

TEST_F(InputManagerTest, KeysSteerTheMoveComposite) {
    // Two keys at right angles give (1, 1), whose length is about 1.414. Dividing by it gives
    // 0.7071 on each axis, so diagonals are no faster than straight moves.
    const float d = 0.70710678f;
    struct Case { std::vector<std::string> keys; glm::vec2 expected; };
    // Two keys for the same direction count once, so w with upArrow stays at 1, and opposite keys
    // cancel to 0.
    const Case cases[] = {
        {{}, {0, 0}}, {{"w"}, {0, 1}}, {{"s"}, {0, -1}}, {{"a"}, {-1, 0}}, {{"d"}, {1, 0}},
        {{"upArrow"}, {0, 1}}, {{"leftArrow"}, {-1, 0}}, {{"w", "d"}, {d, d}}, {{"s", "a"}, {-d, -d}},
        {{"w", "upArrow"}, {0, 1}}, {{"a", "d"}, {0, 0}}, {{"downArrow", "rightArrow"}, {d, -d}},
    };
    for (const Case& c : cases) {
        // All keys of a case are queued before one Update, so they take effect in the same frame.
        for (const std::string& key : c.keys) system.QueueKey(key, true);
        system.Update();
        ExpectStick(c.expected, c.keys.empty() ? "none" : c.keys[0] + (c.keys.size() > 1 ? "+" + c.keys[1] : ""));
        // Keys left down would steer the next case as well.
        for (const std::string& key : c.keys) system.QueueKey(key, false);
        system.Update();
    }
}

TEST_F(InputManagerTest, VirtualStickReachesMoveRaw) {
    auto stick = std::make_unique<VirtualControl>(system, "<Gamepad>/leftStick");
    ASSERT_TRUE(stick->IsValid());
    // Unlike the key composite, the stick's value passes through unscaled, so code that reads the
    // move must cope with lengths far above 1.
    stick->SendValue(glm::vec2(30.0f, -12.5f));  // canvas units, not normalised
    system.Update();
    ExpectStick({30.0f, -12.5f}, "dragged");
    stick->SendValue(glm::vec2(0.0f));
    system.Update();
    ExpectStick({0, 0}, "released");
}

TEST_F(InputManagerTest, VirtualSpaceKeyTurnsLikeTheRealOne) {
    VirtualControl button(system, "<Keyboard>/space");
    ASSERT_TRUE(button.IsValid());
    button.SendValue(1.0f);
    system.Update();
    // The second frame, with the value still held, must not turn again.
    system.Update();
    button.SendValue(0.0f);
    system.Update();
    EXPECT_EQ(turns, 1);
}

TEST_F(InputManagerTest, RemovingTheLastVirtualControlRemovesItsDevice) {
    size_t devices = system.Devices().size();
    auto stick = std::make_unique<VirtualControl>(system, "<Gamepad>/leftStick");
    auto pad = std::make_unique<VirtualControl>(system, "<Gamepad>/dpad");
    stick->SendValue(glm::vec2(20.0f, 0.0f));
    system.Update();
    // Both controls name a gamepad, so they share one added device and the count rises by 1, not
    // 2.
    EXPECT_EQ(system.Devices().size(), devices + 1);
    stick.reset();
    // The dpad control still needs the device, so it stays after the stick is gone.
    EXPECT_EQ(system.Devices().size(), devices + 1);
    pad.reset();
    system.Update();
    EXPECT_EQ(system.Devices().size(), devices);
    // The stick was last sent (20, 0) and never released. Removing the device must clear that
    // value, or the player would keep moving.
    ExpectStick({0, 0}, "device gone");
}

TEST_F(InputManagerTest, MissingDevicesLeaveMoveAtRest) {
    // The description binds gamepad, joystick and XR paths; none of those is present.
    system.Update();
    ExpectStick({0, 0}, "nothing actuated");
    EXPECT_EQ(manager.inputActions->Player().Move()->Phase(), engine::InputActionPhase::Waiting);
}

TEST_F(InputManagerTest, MostActuatedControlDrivesMove) {
    engine::InputDevice* pad = system.AddDevice("Gamepad");
    system.QueueWrite(*pad->Find("leftStick"), {0.2f, 0.2f});
    system.QueueKey("a", true);
    system.Update();
    // The stick's length is about 0.28 and the key's is 1, so the key wins. The values are not
    // added together.
    ExpectStick({-1, 0}, "key beats a light stick");
    // The key is still down, but 1.5 is more than its 1, so the stick takes over.
    system.QueueWrite(*pad->Find("leftStick"), {0.0f, 1.5f});
    system.Update();
    ExpectStick({0, 1.5f}, "a far stick beats the key");
}

TEST_F(InputManagerTest, TurnCallsNothingBeforeItIsSetOrAfterItsOwnerIsGone) {
    // This drops the callback that SetUp installed, so the first press finds none and must do
    // nothing.
    manager.onTurn = OwnedCallback();
    Key("space", true);
    Key("space", false);
    auto owner = std::make_shared<int>(0);
    // The callback holds its owner weakly, so it does not keep the owner alive and can tell when
    // it is gone.
    manager.SetTurn(OwnedCallback::For(std::weak_ptr<int>(owner), [this] { ++turns; }));
    Key("space", true);
    Key("space", false);
    EXPECT_EQ(turns, 1);
    owner.reset();  // the stage that installed the callback is unloaded
    Key("space", true);
    Key("space", false);
    EXPECT_EQ(turns, 1);
    // Once the owner is gone the callback also reports itself as unset, though nobody cleared it
    // by hand.
    EXPECT_FALSE(manager.onTurn.IsSet());
}

TEST(InputSytem, DescriptionLackingAnActionFailsConstruction) {
    InputSystem system;
    // The text is valid JSON with both maps, but Player has no Turn action and UI has none at all.
    // The gap must be reported at construction, not at the first use of an action.
    const char* text = R"({"name": "InputSytem", "maps": [
        {"name": "Player", "actions": [{"name": "Move"}, {"name": "Look"}, {"name": "Fire"}]},
        {"name": "UI", "actions": []}]})";
    EXPECT_THROW(InputSytem(text, system), std::runtime_error);
}

}  // namespace
