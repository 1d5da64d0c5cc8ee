// A headless world for tests: frames of exactly 1/30 s, a default scene, captured log lines,
// key and pointer input injected through the real input system and UI event system, and,
// when asked for, frames rendered offscreen and read back to PNG.
#pragma once

#include <memory>
#include <string>

#include <glm/vec2.hpp>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/testing/DriverLeakGuard.h"

namespace engine {
class Window;
class Renderer;
class SceneRenderer;
}  // namespace engine

namespace engine::testing {

class TestWorld {
public:
    TestWorld();
    ~TestWorld();

    World world;
    LogCapture log;
    Scene& scene;

    void Step(int frames = 1);
    // Runs whole frames until at least `seconds` of unscaled time have passed.
    void StepSeconds(float seconds);
    GameObject* Create(const std::string& name, Transform* parent = nullptr) {
        return world.CreateGameObject(name, parent);
    }

    // Runs the input system's update, handing pointer events to the UI, in every frame from now
    // on (the input calls below start it by themselves; input written straight into controls,
    // as on-screen controls do, needs it too).
    void UseInput();
    // Input, applied at the next frame's input phase. Keys by name ("space", "w", "left").
    void KeyDown(const std::string& key);
    void KeyUp(const std::string& key);
    void PressKey(const std::string& key);  // down and up in the same frame
    // Screen points: pixels from the lower-left corner, like the UI's.
    void PointerDown(glm::vec2 screenPoint);
    void PointerMove(glm::vec2 screenPoint);
    void PointerUp(glm::vec2 screenPoint);
    void Tap(glm::vec2 screenPoint);
    // A mouse-wheel turn of `notches` (+y away from the user) with the pointer at the point.
    void Scroll(glm::vec2 screenPoint, glm::vec2 notches);
    // Taps the centre of the first active UI object with this name; false when there is none.
    bool TapObject(const std::string& objectName);

    // Which frames a world with rendering draws: every one, or only those a test captures (a
    // test that keeps a few pictures need not draw the frames between them).
    enum class Drawing { EveryFrame, OnCapture };
    // Opens an offscreen GL surface; false when no GL can be had.
    bool EnableRendering(int width = 540, int height = 960, Drawing drawing = Drawing::EveryFrame);
    // Writes the last drawn frame; false when nothing was drawn. Drawing OnCapture, it first
    // draws the world as the last frame left it.
    bool CaptureFrame(const std::string& pngPath);
    SceneRenderer* Rendering() { return sceneRenderer.get(); }

private:
    class InputPhase;
    void QueuePointer(int type, glm::vec2 screenPoint);

    std::unique_ptr<InputPhase> input;
    std::unique_ptr<DriverLeakGuard> driverGuard;  // Mesa and SDL keep a few allocations at exit
    std::unique_ptr<Window> window;
    std::unique_ptr<Renderer> renderer;
    std::unique_ptr<SceneRenderer> sceneRenderer;
};

}  // namespace engine::testing
