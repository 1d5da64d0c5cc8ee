// Reading an --input script of 10,000 to 1,000,000 events, and replaying it into an input
// system, and parsing one JSON object of as many keys: each grows in proportion to its length.
#include "engine/core/Json.h"
#include "engine/input/InputScript.h"
#include "engine/input/InputSystem.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

std::string Script(int events) {
    std::string text = R"({"events": [)";
    for (int i = 0; i < events; ++i) {
        if (i) text += ",";
        const std::string at = std::to_string(i * 0.01);
        text += i % 2 ? R"({"at": )" + at + R"(, "tap": [270, 480]})" : R"({"at": )" + at + R"(, "key": "space"})";
    }
    return text + "]}";
}

void LoadScript(benchmark::State& state) {
    const std::string text = Script(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        std::string error;
        auto script = engine::InputScript::FromText(text, "bench.json", error);
        benchmark::DoNotOptimize(script);
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(LoadScript)->RangeMultiplier(10)->Range(10'000, 1'000'000)->Complexity(benchmark::oN)->Unit(benchmark::kMillisecond);

// The whole script fed over its length, one frame of 1/30 s at a time.
void ReplayScript(benchmark::State& state) {
    const std::string text = Script(static_cast<int>(state.range(0)));
    std::string error;
    const auto script = engine::InputScript::FromText(text, "bench.json", error);
    for (auto _ : state) {
        engine::InputScript copy = *script;
        engine::InputSystem input;
        for (double now = 0; !copy.IsFinished(); now += 1.0 / 30.0) {
            copy.Feed(input, now, {});
            input.Update();
        }
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(ReplayScript)->RangeMultiplier(10)->Range(10'000, 1'000'000)->Complexity(benchmark::oN)->Unit(benchmark::kMillisecond);

void ParseWideObject(benchmark::State& state) {
    std::string text = "{";
    for (int i = 0; i < state.range(0); ++i) text += (i ? ",\"k" : "\"k") + std::to_string(i) + "\":" + std::to_string(i);
    text += "}";
    for (auto _ : state) {
        std::string error;
        auto json = engine::ParseJson(text, "bench.json", error);
        benchmark::DoNotOptimize(json);
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(ParseWideObject)->RangeMultiplier(10)->Range(10'000, 1'000'000)->Complexity(benchmark::oN)->Unit(benchmark::kMillisecond);

}  // namespace
