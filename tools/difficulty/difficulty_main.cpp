// railwalk_difficulty: the difficulty table of the stages (docs/stages.md).
//   railwalk_difficulty [--stages 1,2,...] [--step FRAMES] [--reach SECONDS] [--pressers N]
//                       [--jobs N] [--json FILE] [--app PATH] [--replays DIR]
// For each stage (default: every stage on the road from stage 1), from its replay
// (tests/replays/stage-N.json): how early and how late each turn of the replay may come with
// the stage still cleared, by steps of one frame (--step coarser; the edge is found to the
// frame) up to --reach seconds (1.0) each way; and the share of --pressers random pressers
// (100; a press every 0.4 to 3 s, fixed seeds) that clear it. Every play runs through the
// game's own executable, headless. Prints a Markdown table; --json writes the figures.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "game/core/master/MasterManager.h"
#include "tools/difficulty/Difficulty.h"
#include "tools/replay/PlayData.h"

namespace {

using game::Master::MasterManager;
using game::Master::MasterStageTrainType;

constexpr double PLAY_START = 4.0;         // the clock starts about 3 s after the play button's tap at 1 s
constexpr double STEP_OFF_OPENING = 4.5;   // a step-off stage's opening comes before
constexpr double RUN_SPARE = 12.0;         // seconds past the time limit a run may take, at most

struct Options {
    std::vector<int> stages;
    difficulty::Settings settings;
    std::string json;
    std::string app = RAILWALK_APP_PATH;
    std::string replays = RAILWALK_REPLAYS;
};

int Usage() {
    std::fprintf(stderr,
                 "usage: railwalk_difficulty [--stages 1,2,...] [--step FRAMES] [--reach SECONDS] [--pressers N] [--jobs N]\n"
                 "                           [--json FILE] [--app PATH] [--replays DIR]\n");
    return 2;
}

std::vector<int> Road() {
    std::vector<int> road;
    auto& table = MasterManager::Instance().Stage();
    for (auto row = table.Get(1); row && std::find(road.begin(), road.end(), row->id) == road.end(); row = table.Get(row->next)) {
        road.push_back(row->id);
        if (row->next == -1) break;
    }
    return road;
}

std::string Seconds(int frames) {
    char text[16];
    std::snprintf(text, sizeof text, "%.2f", frames / 30.0);
    return text;
}

std::string Window(const difficulty::PressWindow& w, int reach) {
    auto side = [&](int frames) { return Seconds(frames) + (frames >= reach ? "+" : ""); };
    return "-" + side(w.early) + " / +" + side(w.late);
}

void PrintTable(const std::vector<difficulty::StageDifficulty>& stages, const difficulty::Settings& settings) {
    std::printf("| stage | presses | tightest window (s) | each press: how early / how late (s) | random pressers clearing |\n");
    std::printf("|---|---|---|---|---|\n");
    for (const auto& s : stages) {
        std::string each, tightest = "-";
        int least = 1 << 30;
        for (const auto& p : s.presses) {
            each += (each.empty() ? "" : "; ") + Window(p, settings.reachFrames);
            least = std::min({least, p.early, p.late});
        }
        if (!s.presses.empty()) tightest = Seconds(least) + (least >= settings.reachFrames ? "+" : "");
        if (!s.replayClears) each = "the replay does not clear the stage", tightest = "-";
        const double share = s.pressers > 0 ? 100.0 * s.pressersCleared / s.pressers : 0.0;
        std::printf("| %d %s | %zu | %s | %s | %.1f %% (%d of %d) |\n", s.stage, s.name.c_str(), s.presses.size(), tightest.c_str(),
                    each.c_str(), share, s.pressersCleared, s.pressers);
    }
    std::printf("\nWindows in seconds, measured a frame (1/30 s) at a time up to %s s each way; a + marks one that reaches that far.\n\n",
                Seconds(settings.reachFrames).c_str());
}

void WriteJson(const std::string& path, const std::vector<difficulty::StageDifficulty>& stages, const difficulty::Settings& settings) {
    engine::Json out = {{"reach", settings.reachFrames / 30.0}, {"stages", engine::Json::array()}};
    for (const auto& s : stages) {
        engine::Json presses = engine::Json::array();
        for (const auto& p : s.presses) presses.push_back({{"at", p.at}, {"early", p.early / 30.0}, {"late", p.late / 30.0}});
        out["stages"].push_back({{"stage", s.stage}, {"name", s.name}, {"replayClears", s.replayClears}, {"presses", presses},
                                 {"pressers", s.pressers}, {"pressersCleared", s.pressersCleared}});
    }
    std::ofstream file(path);
    file << out.dump(2) << "\n";
    if (!file) throw std::runtime_error(path + ": cannot be written");
}

bool ParseOptions(int argc, char** argv, Options& o) {
    o.settings.jobs = std::clamp(static_cast<int>(std::thread::hardware_concurrency()) / 2, 1, 8);
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (i + 1 >= argc) return false;
        const std::string value = argv[++i];
        if (arg == "--stages") {
            std::stringstream list(value);
            for (std::string id; std::getline(list, id, ',');) o.stages.push_back(std::atoi(id.c_str()));
        } else if (arg == "--step") o.settings.stepFrames = std::max(1, std::atoi(value.c_str()));
        else if (arg == "--reach") o.settings.reachFrames = std::max(1, static_cast<int>(std::lround(std::atof(value.c_str()) * 30.0)));
        else if (arg == "--pressers") o.settings.pressers = std::max(0, std::atoi(value.c_str()));
        else if (arg == "--jobs") o.settings.jobs = std::max(1, std::atoi(value.c_str()));
        else if (arg == "--json") o.json = value;
        else if (arg == "--app") o.app = value;
        else if (arg == "--replays") o.replays = value;
        else return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (!ParseOptions(argc, argv, options)) return Usage();
    engine::Log::SetEnabled(false);  // the game's own lines (a fresh save directory has no data yet)
    try {
        MasterManager::Instance().Init();
        if (options.stages.empty()) options.stages = Road();
        std::vector<difficulty::StageDifficulty> results;
        for (int stage : options.stages) {
            const auto row = MasterManager::Instance().Stage().Get(stage);
            if (!row) throw std::runtime_error("the stage table has no stage " + std::to_string(stage));
            const std::string path = options.replays + "/stage-" + std::to_string(stage) + ".json";
            const replay::ReplayScript script = replay::ReplayScript::Load(path);
            replay::PlayDataDirectory saves;  // the save files every play of this stage starts from
            replay::WriteProgressBefore(stage);
            difficulty::Settings settings = options.settings;
            settings.playStart = PLAY_START + (row->trainType == MasterStageTrainType::StepOff ? STEP_OFF_OPENING : 0.0);
            const difficulty::AppRunSettings run{options.app, saves.Path(), row->stageName, settings.playStart + row->time + RUN_SPARE};
            results.push_back(difficulty::Measure(stage, run, script, settings));
            std::fprintf(stderr, "stage %d measured\n", stage);
        }
        PrintTable(results, options.settings);
        if (!options.json.empty()) WriteJson(options.json, results, options.settings);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "railwalk_difficulty: %s\n", e.what());
        return 1;
    }
    return 0;
}
