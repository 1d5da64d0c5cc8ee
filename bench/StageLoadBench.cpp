// Loading a stage scene: the largest of the generated stage files (by size), read, parsed and
// built with every object and component, as the stage play does on entry; then the same with
// its navigation mesh baked from the walkable floor.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/nav/NavigationSystem.h"
#include "game/GameComponents.h"

namespace {

using namespace engine;

std::string LargestStage() {
    std::string best;
    std::uintmax_t bestSize = 0;
    for (const auto& entry : std::filesystem::directory_iterator(std::string(RAILWALK_DEFAULT_ASSET_DIR) + "/Scenes")) {
        const std::string name = entry.path().stem().string();
        if (name.rfind("Stage", 0) != 0 || entry.path().extension() != ".json") continue;
        if (entry.file_size() > bestSize) best = name, bestSize = entry.file_size();
    }
    return best;
}

void LoadStage(benchmark::State& state, bool withNavMesh) {
    game::RegisterGameComponents();
    Log::SetEnabled(false);
    const std::string stage = LargestStage();
    if (stage.empty()) {
        state.SkipWithError("no generated stage scene in the build's assets");
        return;
    }
    size_t objects = 0;
    for (auto _ : state) {
        state.PauseTiming();
        Resources::ClearCache();  // read and parse the file every time
        auto world = std::make_unique<World>();
        state.ResumeTiming();
        Scene* scene = world->LoadSceneNow(stage);
        if (withNavMesh && scene) NavigationSystem::EnsureReady(*world);
        benchmark::DoNotOptimize(scene);
        state.PauseTiming();
        if (!scene) state.SkipWithError("the stage did not load");
        if (withNavMesh && scene && !NavigationSystem::MeshOf(*world, *scene)) state.SkipWithError("no navigation mesh was baked");
        objects = world->ComponentCount();
        world.reset();
        state.ResumeTiming();
    }
    state.SetLabel(stage + ", " + std::to_string(objects) + " components");
}
BENCHMARK_CAPTURE(LoadStage, SceneOnly, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(LoadStage, WithNavMesh, true)->Unit(benchmark::kMillisecond);

}  // namespace
