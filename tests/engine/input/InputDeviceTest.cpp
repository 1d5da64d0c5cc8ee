// Control paths, SDL translation, pointer events and virtual devices of the input system.
#include "engine/input/InputControlPath.h"
#include "engine/input/InputSystem.h"
#include "engine/input/VirtualControl.h"
#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <SDL2/SDL.h>

using namespace engine;

namespace {

// The paths are checked against four devices: the keyboard and mouse a new system starts with,
// plus the two added here. Resolve appends to the vector it is given, so the count is the sum over
// the devices.
TEST(InputControlPath, ResolvesOnTheDevicesPresent) {
    InputSystem system;
    system.AddDevice("Gamepad");
    system.AddDevice("Touchscreen");
    struct Case { const char* path; size_t controls; };
    const Case cases[] = {
        {"<Keyboard>/space", 1},
        {"<Gamepad>/leftStick/up", 1},
        {"<Pointer>/delta", 2},                   // the mouse and the touchscreen
        {"<Touchscreen>/touch*/position", 5},
        {"*/{Submit}", 2},                        // enter and the gamepad's south button
        {"<Joystick>/stick", 0},                  // no joystick on this machine
        {"<XRController>/{Primary2DAxis}", 0},    // a layout this engine does not know
        {"<Keyboard>", 0},                        // a device path names no control
    };
    for (const Case& c : cases) {
        auto path = InputControlPath::Parse(c.path);
        // Parsing succeeds for unknown layouts and for a bare device path. A path that is well
        // formed but matches nothing shows up as zero controls, not as a parse failure.
        ASSERT_TRUE(path) << c.path;
        std::vector<InputControl*> found;
        for (const auto& device : system.Devices()) path->Resolve(*device, found);
        EXPECT_EQ(found.size(), c.controls) << c.path;
    }
    // These fail on syntax, before a device is involved: no text, no device part, an unclosed
    // angle bracket, an empty layout name, an unclosed brace and an empty segment between two
    // slashes.
    for (const char* bad : {"", "space", "<Keyboard", "<>/x", "<Keyboard>/{Submit", "<Keyboard>//a"})
        EXPECT_FALSE(InputControlPath::Parse(bad)) << bad;
}

TEST(InputSystemSdl, KeyRepeatsAreIgnored) {
    InputSystem system;
    InputControl* space = system.FindRealDevice("Keyboard")->Find("space");
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.type = SDL_KEYDOWN;
    event.key.keysym.scancode = SDL_SCANCODE_SPACE;
    system.HandleSdlEvent(event);
    system.Update();
    EXPECT_TRUE(space->IsPressed());
    // Only the type changes, so the scancode set above still names space and this is its release.
    event.type = event.key.type = SDL_KEYUP;
    system.HandleSdlEvent(event);
    event.type = event.key.type = SDL_KEYDOWN;
    event.key.repeat = 1;
    // The release and the repeated press reach the same Update. If the repeat counted as a press,
    // it would come last and leave space held.
    system.HandleSdlEvent(event);
    system.Update();
    EXPECT_FALSE(space->IsPressed());
}

// Press and release go in before a single Update. The final state is up, yet the press edge has to
// survive, or a quick tap between two frames would be lost.
TEST(InputSystemKeys, APressIsSeenForTheFrameItCameInEvenWhenReleasedWithinIt) {
    InputSystem system;
    InputControl* right = system.FindRealDevice("Keyboard")->Find("rightArrow");
    system.QueueKey("rightArrow", true);
    system.QueueKey("rightArrow", false);
    system.Update();
    EXPECT_FALSE(right->IsPressed());
    EXPECT_TRUE(right->WasPressedThisFrame());
    // An Update with nothing queued ends the frame of the press and clears the edge.
    system.Update();
    EXPECT_FALSE(right->WasPressedThisFrame());
    system.QueueKey("rightArrow", true);  // held: pressed in its first frame only
    system.Update();
    EXPECT_TRUE(right->WasPressedThisFrame());
    system.Update();
    EXPECT_TRUE(right->IsPressed());
    EXPECT_FALSE(right->WasPressedThisFrame());
}

TEST(InputSystemPointer, EventsAreListedForTheFrameAndSetThePointer) {
    InputSystem system;
    // No source is given here, and the checks below find the press on the mouse, unlike the next
    // event, which names touch.
    system.QueuePointer({.type = PointerEventType::Down, .position = {40, 30}});
    system.QueuePointer({.type = PointerEventType::Move, .source = PointerSource::Touch, .pointerId = 0, .position = {5, 6}});
    system.Update();
    ASSERT_EQ(system.PointerEvents().size(), 2u);
    EXPECT_EQ(system.PointerEvents()[0].type, PointerEventType::Down);
    EXPECT_TRUE(system.FindRealDevice("Mouse")->Find("leftButton")->IsPressed());
    // The touch moved to (5, 6) after this, so reading (40, 30) shows that a touch leaves the
    // mouse position alone.
    EXPECT_EQ(system.FindRealDevice("Mouse")->Find("position")->Value(), glm::vec2(40, 30));
    // No touchscreen was added by hand, so the device found here came with the touch event.
    ASSERT_NE(system.FindRealDevice("Touchscreen"), nullptr);
    // The event list and the delta belong to one frame. An Update without new events must empty
    // the first and zero the second, or the last movement would repeat.
    system.Update();
    EXPECT_TRUE(system.PointerEvents().empty());
    EXPECT_EQ(system.FindRealDevice("Mouse")->Find("delta")->Value(), glm::vec2(0, 0));
}

TEST(VirtualControl, SharesOneDevicePerLayoutAndGoesWithTheLast) {
    InputSystem system;
    // Counting the devices first keeps the checks below independent of how many a new system has.
    size_t real = system.Devices().size();
    auto a = std::make_unique<VirtualControl>(system, "<Keyboard>/space");
    auto b = std::make_unique<VirtualControl>(system, "<Keyboard>/w");
    ASSERT_TRUE(a->IsValid() && b->IsValid());
    EXPECT_EQ(a->Device(), b->Device());
    EXPECT_EQ(system.Devices().size(), real + 1);
    a->SendValue(1.0f);
    // A sent value is read back after an Update, like queued keys.
    system.Update();
    EXPECT_TRUE(a->Control()->IsPressed());
    // The device outlives the first control because b still uses it, so this pointer stays good
    // until b is reset.
    InputDevice* shared = b->Device();
    a.reset();  // a control let go while held does not stay held
    system.Update();
    EXPECT_FALSE(shared->Find("space")->IsPressed());
    b.reset();
    // The device is gone as soon as its last control is, without an Update in between.
    EXPECT_EQ(system.Devices().size(), real);
}

// The paths fail for different reasons: a key the keyboard lacks, an unknown layout, a wildcard
// that names no layout to create, and a stick on a keyboard.
TEST(VirtualControl, BadPathsStayInvalid) {
    InputSystem system;
    LogCapture capture;
    // Logging is turned off for the expected errors, but the capture still counts them, as the
    // check after the loop needs.
    Log::SetEnabled(false);
    for (const char* path : {"<Keyboard>/nokey", "<XRController>/trigger", "*/{Submit}", "<Keyboard>/leftStick/up"}) {
        VirtualControl control(system, path);
        EXPECT_FALSE(control.IsValid()) << path;
        // Sending through an invalid control has to be harmless. It must not log either, since
        // four paths may give four errors and no more.
        control.SendValue(1.0f);
    }
    Log::SetEnabled(true);
    EXPECT_EQ(capture.Count(LogLevel::Error), 4);
    // The keyboard and mouse are still the only devices, so a refused path leaves no virtual
    // device behind.
    EXPECT_EQ(system.Devices().size(), 2u);
}

}  // namespace
