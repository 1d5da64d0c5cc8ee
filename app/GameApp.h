// GameApp: the window (or headless surface), renderer, input and the frame loop around the
// game's world. Headless runs open GL only to write a picture, and fall back to drawing
// nothing when they cannot have it.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include <glm/vec2.hpp>

#include "app/CommandLine.h"
#include "engine/SceneRenderer.h"
#include "engine/core/FrameSystem.h"
#include "engine/input/InputScript.h"
#include "engine/platform/FramePacer.h"
#include "engine/platform/Window.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Renderer.h"
#include "game/core/save/DataDirectoryLock.h"

namespace app {

class GameApp : public engine::FrameSystem {
public:
    explicit GameApp(const CommandLine& commandLine);
    ~GameApp() override;

    // Runs until the window closes or the asked frames have run; the process exit code.
    int Run();

    void OnInput(engine::World& world) override;

private:
    bool Open();
    bool LockDataDirectory();
    void HandleEvent(const SDL_Event& event);
    void ApplyRenderSettings();
    glm::ivec2 WindowSize() const;
    void ApplySizes();
    int FrameBudget() const;

    CommandLine cl;
    std::unique_ptr<engine::Window> window;
    std::unique_ptr<engine::Renderer> renderer;
    std::unique_ptr<engine::SceneRenderer> sceneRenderer;
    std::unique_ptr<engine::FramePacer> pacer;
    std::optional<engine::InputScript> script;
    std::unique_ptr<game::Save::DataDirectoryLock> dataLock;  // held for the whole run
    engine::RenderSettings applied;
    glm::ivec2 surfaceSize{0, 0};  // the surface the game asked for; 0 x 0: the window's
    glm::ivec2 windowSize{0, 0};   // the window's size when the sizes were last applied
    bool captureThisFrame = false;
    bool screenshotWritten = false;
    std::string screenshotError;  // why the screenshot could not be written, once it was drawn
};

}  // namespace app
