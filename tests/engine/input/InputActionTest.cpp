// Action phases, conflict resolution, binding groups and callback safety of input actions.
#include "engine/input/InputActionAsset.h"
#include "engine/input/InputSystem.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;

namespace {

// Jump has one binding per group, so a mask can silence one and leave the other. Steer can be
// driven by a stick or by a composite whose parts follow it in the list; only up and right are
// bound. Jump alone turns initialStateCheck off, which the test with a key held at enable time
// relies on.
const char* const DESCRIPTION = R"({
  "name": "Test",
  "maps": [{
    "name": "Play", "id": "m1",
    "actions": [
      {"name": "Jump", "type": "Button", "id": "a1", "initialStateCheck": false},
      {"name": "Steer", "type": "Value", "id": "a2", "expectedControlType": "Vector2", "initialStateCheck": true},
      {"name": "Aim", "type": "PassThrough", "id": "a3", "expectedControlType": "Vector2", "initialStateCheck": true}
    ],
    "bindings": [
      {"path": "<Keyboard>/space", "groups": ";Keys", "action": "Jump"},
      {"path": "<Gamepad>/buttonSouth", "groups": "Pad", "action": "Jump"},
      {"path": "<Gamepad>/leftStick", "groups": "Pad", "action": "Steer"},
      {"name": "Keys", "path": "2DVector", "action": "Steer", "isComposite": true},
      {"name": "up", "path": "<Keyboard>/w", "groups": "Keys", "action": "Steer", "isPartOfComposite": true},
      {"name": "right", "path": "<Keyboard>/d", "groups": "Keys", "action": "Steer", "isPartOfComposite": true},
      {"path": "<Mouse>/position", "groups": "Keys", "action": "Aim"}
    ]
  }],
  "controlSchemes": [{"name": "Keys", "bindingGroup": "Keys", "devices": [{"devicePath": "<Keyboard>"}]}]
})";

// Logs the phases of an action in the order they fire. The callbacks keep a pointer to this
// object, so a copied or moved recorder would not receive them.
struct Recorder {
    std::vector<std::string> log;
    void Attach(InputAction& action) {
        action.OnStarted.Add([this](const auto&) { log.push_back("started"); });
        action.OnPerformed.Add([this](const auto&) { log.push_back("performed"); });
        action.OnCanceled.Add([this](const auto&) { log.push_back("canceled"); });
    }
    // Empties the log as it returns it, so each check sees only what happened since the one
    // before.
    std::vector<std::string> Take() { return std::exchange(log, {}); }
};

class InputActionTest : public ::testing::Test {
protected:
    // Must be declared before asset: the asset's initializer uses it, and members are destroyed in
    // reverse order, so the asset goes first.
    InputSystem system;
    std::unique_ptr<InputActionAsset> asset = InputActionAsset::FromJson(DESCRIPTION, system);
    InputAction& Action(const char* name) { return *asset->FindAction(name, true); }
    // A queued event has no effect until Update, so this helper is one whole frame with a single
    // key event.
    void Key(const char* key, bool down) {
        system.QueueKey(key, down);
        system.Update();
    }
};

TEST_F(InputActionTest, ButtonPhasesFollowPressHoldAndRelease) {
    Recorder recorder;
    recorder.Attach(Action("Jump"));
    asset->Enable();
    struct Step { bool down; std::vector<std::string> expected; };
    // A press starts and performs in the same update. Repeating the current state, down or up,
    // must report nothing, and the last step shows that a release readies the button for another
    // press.
    const Step steps[] = {
        {true, {"started", "performed"}}, {true, {}}, {false, {"canceled"}}, {false, {}}, {true, {"started", "performed"}},
    };
    for (const Step& step : steps) {
        Key("space", step.down);
        EXPECT_EQ(recorder.Take(), step.expected);
    }
}

TEST_F(InputActionTest, PressAndReleaseWithinOneFrameStillPerform) {
    Recorder recorder;
    recorder.Attach(Action("Jump"));
    asset->Enable();
    // Both events wait for the same Update, which has to play them in order. Looking only at the
    // final state, with the key up, would lose the press.
    system.QueueKey("space", true);
    system.QueueKey("space", false);
    system.Update();
    EXPECT_EQ(recorder.Take(), (std::vector<std::string>{"started", "performed", "canceled"}));
}

TEST_F(InputActionTest, ButtonHeldWhenEnabledWaitsForTheNextPress) {
    // The key goes down before the asset is enabled, so the action never sees the press itself.
    Key("space", true);
    Recorder recorder;
    recorder.Attach(Action("Jump"));
    asset->Enable();
    system.Update();
    // No canceled is expected either, since the held key never started the action.
    Key("space", false);
    EXPECT_TRUE(recorder.Take().empty());
    Key("space", true);
    EXPECT_EQ(recorder.Take(), (std::vector<std::string>{"started", "performed"}));
}

TEST_F(InputActionTest, MostActuatedBindingWins) {
    InputDevice* pad = system.AddDevice("Gamepad");
    asset->Enable();
    struct Case { glm::vec2 stick; bool w; glm::vec2 expected; };
    // The longer vector wins: the key gives (0, 1) with length 1, against 0.3 for the light stick
    // and about 1.27 for (0.9, 0.9). Device state carries over between cases, so each one sets
    // both the stick and the key.
    const Case cases[] = {
        {{0.3f, 0.0f}, false, {0.3f, 0.0f}},
        {{0.3f, 0.0f}, true, {0.0f, 1.0f}},   // the key's unit vector beats a light stick
        {{0.9f, 0.9f}, true, {0.9f, 0.9f}},   // a stick pushed past 1 beats the key
        {{0.0f, 0.0f}, false, {0.0f, 0.0f}},
    };
    for (const Case& c : cases) {
        system.QueueWrite(*pad->Find("leftStick"), c.stick);
        system.QueueKey("w", c.w);
        system.Update();
        glm::vec2 v = Action("Steer").ReadValue<glm::vec2>();
        EXPECT_FLOAT_EQ(v.x, c.expected.x);
        EXPECT_FLOAT_EQ(v.y, c.expected.y);
    }
}

TEST_F(InputActionTest, PassThroughReportsEveryChange) {
    Recorder recorder;
    recorder.Attach(Action("Aim"));
    asset->Enable();
    // The repeated (10, 20) is no change and is dropped, leaving two reports. The move to (0, 0)
    // counts as performed, not canceled, because a pass-through action treats zero like any other
    // value.
    for (glm::vec2 p : {glm::vec2(10, 20), glm::vec2(10, 20), glm::vec2(0, 0)}) system.QueuePointer({.position = p});
    system.Update();
    EXPECT_EQ(recorder.Take(), (std::vector<std::string>{"performed", "performed"}));
}

TEST_F(InputActionTest, BindingMaskLeavesOtherGroupsDead) {
    InputDevice* pad = system.AddDevice("Gamepad");
    asset->SetBindingMask("Pad");
    asset->Enable();
    // Space is bound only in the Keys group, which the mask shuts out.
    Key("space", true);
    EXPECT_FALSE(Action("Jump").IsPressed());
    // A button is written through the same two-component value as a stick, with its state in x.
    system.QueueWrite(*pad->Find("buttonSouth"), {1.0f, 0.0f});
    system.Update();
    EXPECT_TRUE(Action("Jump").IsPressed());
}

TEST_F(InputActionTest, DisablingAnActuatedActionCancelsIt) {
    Recorder recorder;
    recorder.Attach(Action("Jump"));
    asset->Enable();
    Key("space", true);
    // Throws away the started and performed of the press, so the next check sees only what Disable
    // causes.
    recorder.Take();
    asset->Disable();
    EXPECT_EQ(recorder.Take(), std::vector<std::string>{"canceled"});
    // The release arrives after the action was already canceled and must not cancel it again.
    Key("space", false);
    EXPECT_TRUE(recorder.Take().empty());
}

TEST_F(InputActionTest, CallbackMayDestroyTheAsset) {
    asset->Enable();
    int calls = 0;
    // The first handler destroys the action that is calling it. Dispatch must then stop without
    // touching the freed handler list, so the second handler never runs and the count stays at 1.
    Action("Jump").OnPerformed.Add([&](const auto&) { ++calls; asset.reset(); });
    Action("Jump").OnPerformed.Add([&](const auto&) { ++calls; });
    Key("space", true);
    EXPECT_EQ(calls, 1);
    // The system must also cope with later events for a key whose action is gone.
    Key("space", false);
}

TEST_F(InputActionTest, AssetOutlivingItsSystemIsInert) {
    // Uses a system of its own, because the fixture's lives until the end of the test.
    auto local = std::make_unique<InputSystem>();
    auto detached = InputActionAsset::FromJson(DESCRIPTION, *local);
    detached->Enable();
    local.reset();
    EXPECT_EQ(detached->System(), nullptr);
    // With its system gone the asset must accept both calls without reaching for the freed system.
    detached->Disable();
    detached->Enable();
}

TEST(InputActionAssetJson, MalformedDescriptionsThrow) {
    InputSystem system;
    // In turn: JSON that breaks off, a map without a name, and an action type that is not
    // accepted. All must surface as std::runtime_error, so a caller needs only one handler for
    // syntax and content errors.
    for (const char* text : {"{", R"({"maps": [{"actions": []}]})",
                             R"({"maps": [{"name": "M", "actions": [{"name": "A", "type": "Hold"}]}]})"}) {
        EXPECT_THROW(InputActionAsset::FromJson(text, system), std::runtime_error) << text;
    }
}

}  // namespace
