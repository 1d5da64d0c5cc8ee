// Frame cost of a busy world (1,000 updating objects, 1,000 waiting routines, 1,000 tweens)
// and the cost of loading a 1,000-object scene file. Targets: 0.1 ms and 10 ms.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/Fields.h"
#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/routine/RoutineRunner.h"
#include "engine/tween/Tweens.h"

using namespace engine;

namespace {

// Keep this a multiple of 10. MakeScene builds OBJECT_COUNT / 10 roots of 10 objects, so 1,005
// would still give 1,000 objects, too few for the component check in LoadScene.
constexpr int OBJECT_COUNT = 1000;

struct Ticker : Component {
    float speed = 1.0f;
    float total = 0.0f;
    void Update() override { total += speed * Time::DeltaTime(); }
    // Only speed comes from the scene file; total is running state and starts at zero.
    void Serialize(Fields& f) override { f.Field("speed", speed); }
};

// Never finishes: the loop waits again after each hour of game time, so the number of waiting
// routines stays constant however many frames are measured.
Routine WaitLong() {
    for (;;) co_await WaitSeconds(3600.0f);
}

void BusyFrame(benchmark::State& state) {
    Time::SetHeadless(true);
    World world;
    world.CreateScene("Bench");
    for (int i = 0; i < OBJECT_COUNT; ++i) {
        GameObject* object = world.CreateGameObject("Object" + std::to_string(i));
        object->AddComponent<Ticker>();
        world.Routines().Start(WaitLong());
        // Durations run from 1.0 to 1.999 s, so the tweens do not all turn round on the same
        // frame. Endless yoyo loops keep every one alive for the whole measurement.
        Tweens::Move(object->GetTransform(), glm::vec3(static_cast<float>(i), 1.0f, 2.0f), 1.0f + 0.001f * i)
            .SetEase(Ease::InOutQuad)
            .SetLoops(-1, LoopType::Yoyo);
    }
    world.RunFrame(Time::HEADLESS_FRAME);  // the first frame runs every Start
    for (auto _ : state) world.RunFrame(Time::HEADLESS_FRAME);
}
BENCHMARK(BusyFrame)->Unit(benchmark::kMicrosecond);

// 100 roots of 10 objects each (a root and 9 children), each with a transform and a component.
Json MakeScene() {
    Json roots = Json::array();
    int id = 1;
    for (int r = 0; r < OBJECT_COUNT / 10; ++r) {
        // Captures id by reference, so objects and components draw from one sequence without
        // repeats: the first root gets 1 and its component 2, the next object 3 and 4.
        auto node = [&](const std::string& name, float x) {
            return Json{{"name", name},
                        {"id", id++},
                        {"transform", {{"position", {x, 0.0, 1.0}}, {"rotation", {0.0, 90.0, 0.0}}, {"scale", {1.0, 1.0, 1.0}}}},
                        {"components", Json::array({Json{{"type", "BenchTicker"}, {"id", id++}, {"speed", 2.0}}})}};
        };
        Json root = node("Root" + std::to_string(r), static_cast<float>(r));
        root["children"] = Json::array();
        for (int c = 0; c < 9; ++c) root["children"].push_back(node("Child" + std::to_string(c), static_cast<float>(c)));
        roots.push_back(std::move(root));
    }
    return Json{{"roots", roots}};
}

void LoadScene(benchmark::State& state) {
    // The name must equal the "type" MakeScene writes, and must be registered before the scene is
    // loaded.
    ComponentRegistry::Instance().Register<Ticker>("BenchTicker");
    std::string previousRoot = Resources::Root();
    std::filesystem::path root = std::filesystem::temp_directory_path() / "railwalk-frame-bench";
    std::filesystem::create_directories(root / "Scenes");
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // first load.
    std::ofstream(root / "Scenes" / "Bench.json") << MakeScene().dump();
    Resources::SetRoot(root.string());
    for (auto _ : state) {
        // Clearing the cache, creating the world and destroying it stay off the clock;
        // LoadSceneNow is what gets timed.
        state.PauseTiming();
        Resources::ClearCache();  // read and parse the file every time
        auto world = std::make_unique<World>();
        state.ResumeTiming();
        Scene* scene = world->LoadSceneNow("Bench");
        benchmark::DoNotOptimize(scene);
        state.PauseTiming();
        // Each of the 1,000 objects has a transform and a ticker, so a count below 2,000 means
        // part of the scene is absent.
        if (!scene || world->ComponentCount() < 2 * OBJECT_COUNT) state.SkipWithError("the scene did not load");
        world.reset();
        state.ResumeTiming();
    }
    // The resource root is shared by the whole process, so it is put back for benchmarks that run
    // later.
    Resources::SetRoot(previousRoot);
    std::filesystem::remove_all(root);
}
BENCHMARK(LoadScene)->Unit(benchmark::kMillisecond);

}  // namespace
