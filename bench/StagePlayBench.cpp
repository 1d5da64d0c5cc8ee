// One frame of stage play as a headless replay runs it, without drawing (PlayStage), and the
// same frame drawn offscreen at 540x960 with the quality the game chooses at start-up
// (DrawStage): the real boot scene, the title, then a play of stage N started the way the
// title's play button starts it, timed from a few seconds after the player has set off. The
// clock is held up so every timed frame is a frame of play. Player data goes to a temporary
// directory. PlayStageCrowd/8/N is the same play of stage 8 with N copies of its wandering
// bystander put at random points of the floor once the play runs: the cost of one more walker
// (its agent, capsule, animator, parts and foot-smoke effect) is the difference over N.
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>
#include <sys/resource.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "engine/SceneRenderer.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/nav/NavMesh.h"
#include "engine/platform/SystemDeviceInfo.h"
#include "engine/platform/Window.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/gl/GLRenderer.h"
#include "engine/ui/Screen.h"
#include "game/GameComponents.h"
#include "game/core/data/GameDataManager.h"
#include "game/core/save/LocalStoragePath.h"
#include "game/input/InputManager.h"
#include "game/scenes/GameScene.h"
#include "game/scenes/GameSceneManager.h"
#include "sdk/DesktopFilesDirectory.h"

namespace {

using namespace engine;

constexpr int DRAW_WIDTH = 540;   // the default portrait window, pixels
constexpr int DRAW_HEIGHT = 960;
constexpr int WARM_UP_FRAMES = 5;  // the driver compiles its shader variants on the first draws

void RunSeconds(World& world, float seconds) {
    for (int i = 0; i < static_cast<int>(seconds / Time::HEADLESS_FRAME); ++i) world.RunFrame(Time::HEADLESS_FRAME);
}

struct StagePlay {
    World& world;
    std::shared_ptr<game::StageData> stageData;
};

// Boots the game in the world, starts stage N and calls timed once the player walks; the
// state's label names the stage, its component count and how many the three walks visit.
void PlayFrom(benchmark::State& state, World& world, const std::function<void(StagePlay&)>& timed) {
    const int stageId = static_cast<int>(state.range(0));
    game::RegisterGameComponents();
    game::InputManager::Instance().Init();
    Log::SetEnabled(false);
    Time::SetHeadless(true);
    const auto dataDir = std::filesystem::temp_directory_path() / ("railwalk-bench-play-" + std::to_string(stageId));
    std::filesystem::remove_all(dataDir);
    game::LocalStoragePath::SetFilesDirectory(std::make_shared<sdk::DesktopFilesDirectory>(dataDir.string()));
    // Tutorials already seen, so stages 2 and 3 start with their intro like the others.
    auto& data = game::GameDataManager::Instance();
    data.Init();
    for (const char* group : {"how_to_play_1", "how_to_play_2"}) data.SettingsData().FinishTutorial(group);
    if (!world.LoadSceneNow("Boot")) {
        state.SkipWithError("the boot scene did not load");
        return;
    }
    RunSeconds(world, 1.5f);  // to the title
    StagePlay play{world, std::make_shared<game::StageData>()};
    play.stageData->masterStageId = stageId;
    auto scene = std::make_unique<game::GameScene>();
    scene->SetStageScene(play.stageData);
    game::GameSceneManager::Instance()->ChangeScene(std::move(scene), false);
    RunSeconds(world, 12.0f);  // into the play (a step-off opening takes 4.5 s more)
    if (!play.stageData->advanceFlag) state.SkipWithError("the play did not start");
    timed(play);
    state.SetLabel("stage " + std::to_string(stageId) + ", " + std::to_string(world.ComponentCount()) + " components, " +
                   std::to_string(world.HookedComponentCount(FrameHook::FixedUpdate)) + " / " +
                   std::to_string(world.HookedComponentCount(FrameHook::Update)) + " / " +
                   std::to_string(world.HookedComponentCount(FrameHook::LateUpdate)) + " walked");
    std::filesystem::remove_all(dataDir);
}

void PlayTimed(benchmark::State& state, StagePlay& play) {
    for (auto _ : state) {
        play.stageData->time = 40.0f;  // under the train's arrival time, never out
        play.world.RunFrame(Time::HEADLESS_FRAME);
    }
}

void PlayStage(benchmark::State& state) {
    World world;
    PlayFrom(state, world, [&](StagePlay& play) { PlayTimed(state, play); });
}
BENCHMARK(PlayStage)->DenseRange(1, 8)->Iterations(900)->Unit(benchmark::kMicrosecond);

// N copies of the stage's wanderer, each made where it is to wander: the original is put at
// the copy's point for the copy (whose Awake takes its centre from there) and put back.
bool AddWanderers(World& world, int count) {
    GameObject* original = world.Find("Bystanders/WanderNpc1");
    if (!original) return count == 0;
    Transform& placement = original->GetTransform();
    const glm::vec3 home = placement.Position();
    Random::InitState(22);
    for (int i = 0; i < count; ++i) {
        NavMeshHit hit;
        int tries = 0;
        while (!NavMesh::SamplePosition(home + glm::vec3(Random::Range(-12.0f, 12.0f), 0.0f, Random::Range(-12.0f, 12.0f)), hit, 1.0f))
            if (++tries == 100) return false;
        placement.SetPosition(hit.position);
        world.Instantiate(*original, placement.Parent());
    }
    placement.SetPosition(home);
    return true;
}

void PlayStageCrowd(benchmark::State& state) {
    World world;
    PlayFrom(state, world, [&](StagePlay& play) {
        if (!AddWanderers(world, static_cast<int>(state.range(1)))) state.SkipWithError("the wanderers could not be placed");
        RunSeconds(world, 1.0f);  // the copies start their first leg
        PlayTimed(state, play);
    });
}
BENCHMARK(PlayStageCrowd)->Args({8, 0})->Args({8, 40})->Iterations(900)->Unit(benchmark::kMicrosecond);

// The whole frame with its drawing, as a window shows it: the world's frame (the render phase
// builds and draws the frame), the swap and the wait for the driver's worker threads.
void DrawStage(benchmark::State& state) {
    WindowSettings settings;
    settings.width = DRAW_WIDTH;
    settings.height = DRAW_HEIGHT;
    settings.headless = true;
    const std::unique_ptr<Window> window = Window::Create(settings);
    std::unique_ptr<GLRenderer> renderer = window ? GLRenderer::Create() : nullptr;
    if (!renderer) {
        state.SkipWithError("no OpenGL 3.3 context");
        return;
    }
    // The game's start-up classes this machine and sets the render scale and multisampling.
    DeviceInfo::SetCurrent(std::make_unique<SystemDeviceInfo>(window.get()));
    game::GameSceneManager::InitializeBeforeSplashScreen();
    renderer->SetQuality(RenderSettings::Current().quality);
    Screen::SetSize(DRAW_WIDTH, DRAW_HEIGHT);
    SceneRenderer sceneRenderer(*renderer);
    sceneRenderer.SetSurfaceSize(DRAW_WIDTH, DRAW_HEIGHT);
    // The road to the play is not drawn (a window would swap each of those frames; these would
    // only pile up in the driver); the warm-up frames upload the stage and compile the shaders.
    sceneRenderer.SetDrawing(false);
    {
        World world;
        world.AddSystem(&sceneRenderer);
        PlayFrom(state, world, [&](StagePlay& play) {
            sceneRenderer.SetDrawing(true);
            for (int i = 0; i < WARM_UP_FRAMES; ++i) {
                world.RunFrame(Time::HEADLESS_FRAME);
                window->SwapBuffers();
            }
            glFinish();
            const auto start = std::chrono::steady_clock::now();
            for (auto _ : state) {
                play.stageData->time = 40.0f;
                world.RunFrame(Time::HEADLESS_FRAME);
                window->SwapBuffers();
                glFinish();  // software GL renders on worker threads; count the frame when it is done
            }
            const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            state.counters["ms_per_frame"] = seconds * 1000.0 / static_cast<double>(state.iterations());
            state.counters["draws"] = static_cast<double>(sceneRenderer.LastFrame().meshes.size());
            state.counters["msaa_asked"] = RenderSettings::Current().quality.msaaSamples;
        });
        world.RemoveSystem(&sceneRenderer);
    }
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["peak_rss_MB"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
    DeviceInfo::SetCurrent(nullptr);
}
BENCHMARK(DrawStage)->DenseRange(1, 8)->Iterations(300)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
