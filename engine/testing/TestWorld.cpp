// Headless stepping, input injection and offscreen frames for tests.
#include "engine/testing/TestWorld.h"

#include <cmath>

#include "engine/EngineComponents.h"
#include "engine/SceneRenderer.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/Window.h"
#include "engine/render/gl/GLRenderer.h"
#include "engine/ui/Screen.h"
#include "engine/ui/UIInput.h"

namespace engine::testing {

// Updates the input system at the input phase and hands pointer events to the UI.
class TestWorld::InputPhase : public FrameSystem {
public:
    void OnInput(World&) override {
        // The update comes first, so the UI is handed the pointer events as they stand after this
        // frame's update.
        InputSystem::Main().Update();
        UIInput::ForwardPointerEvents(InputSystem::Main().PointerEvents());
    }
};

// The scene reference comes from the world, so world must stay declared before scene in the class:
// members are initialised in that order.
TestWorld::TestWorld() : scene(world.CreateScene("Test")) {
    Time::SetHeadless(true);
    RegisterEngineComponents();
}

// Order matters here. The systems leave the world while they still exist, as it was given plain
// pointers to them. The scene renderer goes before the renderer it was built on, and the window,
// which carries the GL surface, goes last. The leak guard is declared ahead of these members, so
// it outlives them all.
TestWorld::~TestWorld() {
    if (input) world.RemoveSystem(input.get());
    if (sceneRenderer) world.RemoveSystem(sceneRenderer.get());
    world.DestroyImmediateForShutdown();
    sceneRenderer.reset();
    renderer.reset();
    window.reset();
    Time::SetRealClock({});
}

void TestWorld::Step(int frames) {
    for (int i = 0; i < frames; ++i) {
        world.RunFrame(Time::HEADLESS_FRAME);  // never swapped: the last frame stays readable
    }
}

void TestWorld::StepSeconds(float seconds) {
    // Rounds up to whole frames: 0.05 s is 1.5 frames of 1/30 s and runs 2. The small subtraction
    // keeps a rounding error from adding a frame, so a quotient of 3.00001 gives 3 and not 4.
    Step(static_cast<int>(std::ceil(seconds / Time::HEADLESS_FRAME - 1e-4f)));
}

void TestWorld::UseInput() {
    // Adding the phase twice would update the input twice per frame, and every input call below
    // comes through here.
    if (input) return;
    input = std::make_unique<InputPhase>();
    world.AddSystem(input.get());
    InputSystem::Main().SetScreenSize(Screen::Size());
}

void TestWorld::KeyDown(const std::string& key) {
    UseInput();
    InputSystem::Main().QueueKey(key, true);
}

void TestWorld::KeyUp(const std::string& key) {
    UseInput();
    InputSystem::Main().QueueKey(key, false);
}

void TestWorld::PressKey(const std::string& key) {
    KeyDown(key);
    KeyUp(key);
}

void TestWorld::QueuePointer(int type, glm::vec2 screenPoint) {
    UseInput();
    PointerEvent e;
    e.type = static_cast<PointerEventType>(type);
    // Callers give screen points, while the input system takes window points.
    e.position = Screen::ToWindowPoint(screenPoint);
    InputSystem::Main().QueuePointer(e);
}

void TestWorld::PointerDown(glm::vec2 p) {
    // The move puts the pointer at the point before it is pressed there.
    QueuePointer(static_cast<int>(PointerEventType::Move), p);
    QueuePointer(static_cast<int>(PointerEventType::Down), p);
}
void TestWorld::PointerMove(glm::vec2 p) { QueuePointer(static_cast<int>(PointerEventType::Move), p); }
void TestWorld::PointerUp(glm::vec2 p) { QueuePointer(static_cast<int>(PointerEventType::Up), p); }
void TestWorld::Tap(glm::vec2 p) {
    PointerDown(p);
    PointerUp(p);
}

void TestWorld::Scroll(glm::vec2 p, glm::vec2 notches) {
    UseInput();
    PointerEvent e;
    e.type = PointerEventType::Scroll;
    e.position = Screen::ToWindowPoint(p);
    e.scroll = notches;
    InputSystem::Main().QueuePointer(e);
}

bool TestWorld::TapObject(const std::string& objectName) {
    auto point = UIInput::LocateOnWindow(objectName);
    if (!point) return false;
    // The located point is in window coordinates and Tap expects screen ones, so it is converted
    // here and back again in QueuePointer.
    Tap(Screen::FromWindowPoint(*point));
    return true;
}

bool TestWorld::EnableRendering(int width, int height, Drawing drawing) {
    // Once rendering is on, further calls change nothing: a new size or drawing mode is ignored.
    if (sceneRenderer) return true;
    WindowSettings settings;
    settings.width = width;
    settings.height = height;
    settings.headless = true;
    // Made before the window, so that allocations during its creation are already covered.
    driverGuard = std::make_unique<DriverLeakGuard>();
    window = Window::Create(settings);
    if (!window) return false;
    renderer = GLRenderer::Create();
    if (!renderer) return false;
    sceneRenderer = std::make_unique<SceneRenderer>(*renderer);
    // Sizes are read back from the window and not from the request, so the surface and the UI
    // agree with what was really created.
    sceneRenderer->SetSurfaceSize(window->Width(), window->Height());
    sceneRenderer->SetDrawing(drawing == Drawing::EveryFrame);
    Screen::SetSize(window->Width(), window->Height());
    world.AddSystem(sceneRenderer.get());
    return true;
}

bool TestWorld::CaptureFrame(const std::string& pngPath) {
    if (!renderer) return false;
    // When drawing only on capture, one render is called directly, outside RunFrame, so the
    // picture is made without stepping the world. Drawing is then switched off again for the
    // frames that follow.
    if (sceneRenderer && !sceneRenderer->IsDrawing()) {
        sceneRenderer->SetDrawing(true);
        sceneRenderer->OnRender(world);
        sceneRenderer->SetDrawing(false);
    }
    auto image = renderer->ReadFrame();
    return image && image->WritePng(pngPath);
}

}  // namespace engine::testing
