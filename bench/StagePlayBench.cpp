// One frame of stage play without drawing, as a headless replay runs it: the real boot scene,
// the title, then a play of stage N started the way the title's play button starts it, timed
// from a few seconds after the player has set off. The clock is held up so every timed frame
// is a frame of play. Player data goes to a temporary directory.
// PlayStageCrowd/8/N is the same play of stage 8 with N copies of its wandering bystander put
// at random points of the floor once the play runs: the cost of one more walker (its agent,
// capsule, animator, parts and foot-smoke effect) is the difference over N.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/nav/NavMesh.h"
#include "game/GameComponents.h"
#include "game/core/data/GameDataManager.h"
#include "game/core/save/LocalStoragePath.h"
#include "game/input/InputManager.h"
#include "game/scenes/GameScene.h"
#include "game/scenes/GameSceneManager.h"
#include "sdk/DesktopFilesDirectory.h"

namespace {

using namespace engine;

void RunSeconds(World& world, float seconds) {
    for (int i = 0; i < static_cast<int>(seconds / Time::HEADLESS_FRAME); ++i) world.RunFrame(Time::HEADLESS_FRAME);
}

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

void Play(benchmark::State& state, int stageId, int extraWanderers, float settleSeconds) {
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
    {
        World world;
        if (!world.LoadSceneNow("Boot")) {
            state.SkipWithError("the boot scene did not load");
            return;
        }
        RunSeconds(world, 1.5f);  // to the title
        auto stageData = std::make_shared<game::StageData>();
        stageData->masterStageId = stageId;
        auto scene = std::make_unique<game::GameScene>();
        scene->SetStageScene(stageData);
        game::GameSceneManager::Instance()->ChangeScene(std::move(scene), false);
        RunSeconds(world, 12.0f);  // into the play (a step-off opening takes 4.5 s more)
        if (!stageData->advanceFlag) state.SkipWithError("the play did not start");
        if (!AddWanderers(world, extraWanderers)) state.SkipWithError("the wanderers could not be placed");
        RunSeconds(world, settleSeconds);  // the copies start their first leg
        for (auto _ : state) {
            stageData->time = 40.0f;  // under the train's arrival time, never out
            world.RunFrame(Time::HEADLESS_FRAME);
        }
        state.SetLabel("stage " + std::to_string(stageId) + ", " + std::to_string(world.ComponentCount()) + " components, " +
                       std::to_string(world.HookedComponentCount(FrameHook::FixedUpdate)) + " / " +
                       std::to_string(world.HookedComponentCount(FrameHook::Update)) + " / " +
                       std::to_string(world.HookedComponentCount(FrameHook::LateUpdate)) + " walked");
    }
    std::filesystem::remove_all(dataDir);
}

void PlayStage(benchmark::State& state) { Play(state, static_cast<int>(state.range(0)), 0, 0.0f); }

void PlayStageCrowd(benchmark::State& state) {
    Play(state, static_cast<int>(state.range(0)), static_cast<int>(state.range(1)), 1.0f);
}

BENCHMARK(PlayStage)->DenseRange(1, 8)->Iterations(900)->Unit(benchmark::kMicrosecond);
BENCHMARK(PlayStageCrowd)->Args({8, 0})->Args({8, 40})->Iterations(900)->Unit(benchmark::kMicrosecond);

}  // namespace
