// Running the shifted replays and the random pressers, several plays at once.
#include "tools/difficulty/Difficulty.h"

#include <algorithm>
#include <atomic>
#include <functional>
#include <mutex>
#include <random>
#include <thread>

namespace difficulty {

namespace {

constexpr double FRAME = 1.0 / 30.0;

// Runs the tasks on `jobs` threads; each task runs its plays one after another.
void RunAll(const std::vector<std::function<void()>>& tasks, int jobs) {
    std::atomic<size_t> next{0};
    std::vector<std::thread> workers;
    for (int i = 0; i < std::max(1, jobs); ++i)
        workers.emplace_back([&] {
            for (size_t t = next++; t < tasks.size(); t = next++) tasks[t]();
        });
    for (std::thread& w : workers) w.join();
}

// How many frames the turn may move towards `sign` with the stage still cleared: coarse steps
// out to the first failure, then single frames back in the last step.
int Window(const AppRunSettings& run, const replay::ReplayScript& script, size_t turn, int sign, const Settings& settings) {
    auto clears = [&](int frames) { return RunScript(run, Shifted(script, turn, sign * frames)) == Outcome::Cleared; };
    const int step = std::max(1, settings.stepFrames);
    int good = 0;
    int bad = -1;
    for (int f = step; f <= settings.reachFrames; f += step) {
        if (!clears(f)) {
            bad = f;
            break;
        }
        good = f;
    }
    if (bad < 0) {  // cleared as far as the reach goes, on the last coarse step too
        if (good < settings.reachFrames && clears(settings.reachFrames)) return settings.reachFrames;
        return good;
    }
    for (int f = good + 1; f < bad; ++f) {
        if (!clears(f)) return f - 1;
    }
    return bad - 1;
}

}  // namespace

replay::ReplayScript Shifted(const replay::ReplayScript& script, size_t turn, int frames) {
    replay::ReplayScript out = script;
    const size_t index = script.Turns().at(turn);
    out.events[index].at = std::max(0.0, out.events[index].at + frames * FRAME);
    out.events[index].json["at"] = out.events[index].at;
    std::stable_sort(out.events.begin(), out.events.end(), [](const auto& a, const auto& b) { return a.at < b.at; });
    return out;
}

replay::ReplayScript RandomPresser(unsigned seed, const Settings& settings, double until) {
    std::mt19937 random(seed);
    std::uniform_real_distribution<double> gap(settings.presserGapMin, settings.presserGapMax);
    replay::ReplayScript script;
    script.Add(1.0, "tap", "PlayButton");
    for (double at = settings.playStart + gap(random); at < until; at += gap(random)) script.Add(at, "key", "space");
    return script;
}

StageDifficulty Measure(int stage, const AppRunSettings& run, const replay::ReplayScript& script, const Settings& settings) {
    StageDifficulty result;
    result.stage = stage;
    result.name = run.stageName;
    result.replayClears = RunScript(run, script) == Outcome::Cleared;
    const std::vector<size_t> turns = script.Turns();
    result.presses.resize(turns.size());
    std::vector<std::function<void()>> tasks;
    std::mutex lock;
    for (size_t i = 0; i < turns.size() && result.replayClears; ++i) {
        result.presses[i].at = script.events[turns[i]].at;
        tasks.push_back([&, i] { result.presses[i].early = Window(run, script, i, -1, settings); });
        tasks.push_back([&, i] { result.presses[i].late = Window(run, script, i, +1, settings); });
    }
    result.pressers = settings.pressers;
    for (int seed = 1; seed <= settings.pressers; ++seed)
        tasks.push_back([&, seed] {
            if (RunScript(run, RandomPresser(static_cast<unsigned>(seed), settings, run.seconds)) != Outcome::Cleared) return;
            std::lock_guard<std::mutex> guard(lock);
            ++result.pressersCleared;
        });
    RunAll(tasks, settings.jobs);
    return result;
}

}  // namespace difficulty
