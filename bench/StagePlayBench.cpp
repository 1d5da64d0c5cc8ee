// One frame of stage play without drawing, as a headless replay runs it: the real boot scene,
// the title, then a play of stage N started the way the title's play button starts it, timed
// from a few seconds after the player has set off. The clock is held up so every timed frame
// is a frame of play. Player data goes to a temporary directory.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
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

void PlayStage(benchmark::State& state) {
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
        for (auto _ : state) {
            stageData->time = 40.0f;  // under the train's arrival time, never out
            world.RunFrame(Time::HEADLESS_FRAME);
        }
        state.SetLabel("stage " + std::to_string(stageId) + ", " + std::to_string(world.ComponentCount()) + " components");
    }
    std::filesystem::remove_all(dataDir);
}
BENCHMARK(PlayStage)->DenseRange(1, 8)->Iterations(900)->Unit(benchmark::kMicrosecond);

}  // namespace
