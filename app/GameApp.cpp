// The frame loop: input, the world's frame, drawing, presenting and pacing.
#include "app/GameApp.h"

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>

#include "app/UiDump.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/DeviceInfo.h"
#include "engine/platform/SystemDeviceInfo.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/gl/GLRenderer.h"
#include "engine/ui/UIInput.h"
#include "engine/ui/Screen.h"
#include "game/GameComponents.h"
#include "game/core/data/GamePlayerData.h"
#include "game/core/data/GameSettingsData.h"
#include "game/core/save/DataDirectoryLock.h"
#include "game/core/save/LocalStoragePath.h"
#include "game/core/save/SaveFile.h"
#include "game/scenes/GameSceneManager.h"
#include "sdk/DesktopFilesDirectory.h"

namespace app {

namespace {
void Report(const std::string& message) { std::fprintf(stderr, "railwalk: %s\n", message.c_str()); }
}  // namespace

GameApp::GameApp(const CommandLine& commandLine) : cl(commandLine) {}

GameApp::~GameApp() {
    sceneRenderer.reset();
    renderer.reset();  // before the window: it needs the GL context
    engine::DeviceInfo::SetCurrent(nullptr);
    window.reset();
}

bool GameApp::Open() {
    engine::Time::SetHeadless(cl.headless);
    if (!cl.dataDir.empty())
        game::LocalStoragePath::SetFilesDirectory(std::make_shared<sdk::DesktopFilesDirectory>(cl.dataDir));
    if (!cl.inputScript.empty()) {
        std::string error;
        script = engine::InputScript::Load(cl.inputScript, error);
        if (!script) {
            Report(error);
            return false;
        }
    }
    // Headless, nobody sees the frames: a run that writes no picture opens no window and no GL
    // at all. Everything the game sees (device, screen, input) is the same either way.
    const bool drawsFrames = !cl.headless || !cl.screenshot.empty();
    if (drawsFrames) {
        engine::WindowSettings settings;
        settings.width = cl.width;
        settings.height = cl.height;
        settings.headless = cl.headless;
        window = engine::Window::Create(settings);
        if (window) renderer = engine::GLRenderer::Create();
    }
    if (!renderer) {
        if (!cl.headless) {
            Report("no window with OpenGL 3.3 could be opened (try --headless)");
            return false;
        }
        if (drawsFrames) Report("no OpenGL context: running headless without drawing");
        window.reset();
        renderer = std::make_unique<engine::NullRenderer>();
    }
    if (window && !cl.headless) {
        const SDL_Point size = window->WindowSize();
        if (size.x < cl.width || size.y < cl.height)
            Report("the display is smaller than " + std::to_string(cl.width) + "x" + std::to_string(cl.height) +
                   ": the window is " + std::to_string(size.x) + "x" + std::to_string(size.y));
    }
    if (window) window->OnEvent = [this](const SDL_Event& e) { HandleEvent(e); };
    if (cl.headless) engine::DeviceInfo::SetCurrent(std::make_unique<engine::SystemDeviceInfo>(glm::ivec2(cl.width, cl.height)));
    else engine::DeviceInfo::SetCurrent(std::make_unique<engine::SystemDeviceInfo>(window.get()));
    sceneRenderer = std::make_unique<engine::SceneRenderer>(*renderer);
    ApplySizes();
    pacer = std::make_unique<engine::FramePacer>(cl.headless);
    return LockDataDirectory();  // last, so a run that cannot start leaves the directory alone
}

// Two games on one directory would each save over the other's progress. Once the directory is
// this game's, what a killed save left behind can go: no other writer can be half-way.
bool GameApp::LockDataDirectory() {
    std::filesystem::path directory;
    try {
        directory = game::LocalStoragePath::GetPersistentDataPath();
    } catch (const std::exception&) {
        return true;  // the start-up step stops with this failure and its reason
    }
    std::string why;
    switch (game::Save::DataDirectoryLock::TryAcquire(directory, dataLock, why)) {
        case game::Save::DataDirectoryLock::Outcome::Acquired: {
            const std::string_view saveFiles[] = {game::GamePlayerData::FILE_NAME, game::GameSettingsData::FILE_NAME};
            game::Utils::SaveFile::RemoveStaleTemporaries(directory, saveFiles);
            return true;
        }
        case game::Save::DataDirectoryLock::Outcome::InUse: Report(why); return false;
        case game::Save::DataDirectoryLock::Outcome::Failed: Report(why + "; a second game on it would not be noticed"); return true;
    }
    return true;
}

// Headless, the window is exactly --size, drawn or not.
glm::ivec2 GameApp::WindowSize() const {
    if (cl.headless || !window) return {cl.width, cl.height};
    return {window->Width(), window->Height()};
}

// The game lays out and draws at its surface; the window shows the whole of it at the window's
// own size, scaled as a phone's display scales a game that renders below its resolution.
void GameApp::ApplySizes() {
    const glm::ivec2 shown = WindowSize();
    const glm::ivec2 drawn = surfaceSize.x > 0 && surfaceSize.y > 0 ? surfaceSize : shown;
    engine::Screen::SetSize(drawn.x, drawn.y);
    engine::Screen::SetWindowSize(shown.x, shown.y);
    engine::InputSystem::Main().SetScreenSize(glm::vec2(shown));  // pointer events are window points
    sceneRenderer->SetSurfaceSize(drawn.x, drawn.y);
    sceneRenderer->SetWindowSize(shown.x, shown.y);
    windowSize = shown;
}

void GameApp::HandleEvent(const SDL_Event& event) {
    if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
        // The game chose its surface for the window it started in; a window resized by hand
        // is a new display, and the surface follows it.
        if (WindowSize() != windowSize) {
            surfaceSize = {0, 0};
            ApplySizes();
        }
        return;
    }
    engine::InputSystem::Main().HandleSdlEvent(event);
}

int GameApp::FrameBudget() const {
    if (cl.frames >= 0) return cl.frames;
    if (cl.seconds >= 0) return static_cast<int>(std::lround(cl.seconds / engine::Time::HEADLESS_FRAME));
    return cl.headless ? 150 : -1;  // a headless run without a length plays five seconds
}

int GameApp::Run() {
    if (!Open()) return 1;
    game::RegisterGameComponents();
    game::GameSceneManager::InitializeBeforeSplashScreen();
    if (cl.log) engine::Log::SetEnabled(true);  // the game switched it off; --log keeps it for the run
    int exitCode = 0;
    {
        engine::World world;
        world.AddSystem(this);
        world.AddSystem(sceneRenderer.get());
        std::string why;
        if (!world.LoadSceneNow(cl.bootScene, &why)) {
            Report("the scene '" + cl.bootScene + "' cannot be loaded: " + why);
            return 1;
        }
        // A boot scene that loaded without its scene manager (a broken entry, say) would
        // leave a dark window for good.
        if (cl.bootScene == CommandLine{}.bootScene && !world.FindFirstActive<game::GameSceneManager>()) {
            Report("the scene '" + cl.bootScene + "' has no active GameSceneManager, so the game cannot start");
            return 1;
        }
        int budget = FrameBudget();
        double delta = engine::Time::HEADLESS_FRAME;
        for (int frame = 0; budget < 0 || frame < budget; ++frame) {
            captureThisFrame = !cl.screenshot.empty() && (budget < 0 ? false : frame == budget - 1);
            // Headless, nobody sees the frames: only the one the screenshot writes is drawn.
            sceneRenderer->SetDrawing(!cl.headless || captureThisFrame);
            world.RunFrame(static_cast<float>(delta));
            if (!game::GameSceneManager::StartupFailure().empty()) {
                Report("start-up failed: " + game::GameSceneManager::StartupFailure());
                exitCode = 1;
                break;
            }
            if (window && window->QuitRequested()) break;
            ApplyRenderSettings();
            delta = pacer->EndFrame();
        }
        if (!cl.dumpUi.empty()) {
            std::string error;
            if (!WriteUiDump(cl.dumpUi, error)) {
                Report(error);
                exitCode = 1;
            }
        }
        world.RemoveSystem(sceneRenderer.get());
        world.RemoveSystem(this);
    }
    if (!cl.screenshot.empty() && !screenshotWritten) {
        Report(screenshotError.empty() ? "no frame was drawn, so no screenshot was written" : screenshotError);
        exitCode = 1;
    }
    return exitCode;
}

void GameApp::OnInput(engine::World& /*world*/) {
    auto& input = engine::InputSystem::Main();
    if (window) window->PumpEvents();
    if (script) script->Feed(input, engine::Time::RealtimeSinceStartup(), engine::UIInput::LocateOnWindow);
    input.Update();
    engine::UIInput::ForwardPointerEvents(input.PointerEvents());
}

// After the frame is drawn: capture it when asked, present it, then apply what the game asked of
// the pacing and quality for the next one.
void GameApp::ApplyRenderSettings() {
    if (captureThisFrame) {
        if (auto image = renderer->ReadFrame()) screenshotWritten = image->WritePng(cl.screenshot, &screenshotError);
    }
    if (window && sceneRenderer->IsDrawing()) window->SwapBuffers();
    const engine::RenderSettings& wanted = engine::RenderSettings::Current();
    if (wanted.targetFrameRate != applied.targetFrameRate && wanted.targetFrameRate > 0)
        pacer->SetFrameRate(wanted.targetFrameRate);
    if (window && wanted.vSyncCount != applied.vSyncCount) window->SetSwapInterval(wanted.vSyncCount);
    if (wanted.quality.renderScale != applied.quality.renderScale || wanted.quality.msaaSamples != applied.quality.msaaSamples)
        renderer->SetQuality(wanted.quality);
    if (wanted.resolution != applied.resolution && wanted.resolution.x > 0 && wanted.resolution.y > 0) {
        surfaceSize = wanted.resolution;  // the window keeps its size and shows the surface scaled
        ApplySizes();
    }
    applied = wanted;
}

}  // namespace app
