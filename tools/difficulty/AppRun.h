// AppRun: one play of a replay script through the game's own executable, headless (every
// frame 1/30 s, none drawn, so a play runs far faster than real time), on a data directory of
// its own that starts from the given save files. The outcome is read from the game's
// progression events (analytics.jsonl in the data directory): the play ends as soon as the
// stage has been completed or failed, and the process is stopped there.
#pragma once

#include <filesystem>
#include <string>

#include "tools/replay/ReplayScript.h"

namespace difficulty {

enum class Outcome { Cleared, Failed, Unfinished };

struct AppRunSettings {
    std::string app;                  // the railwalk executable
    std::filesystem::path saves;      // a directory whose save files each run starts from
    std::string stageName;            // the stage's name in the progression events
    double seconds = 0.0;             // the longest a run may take, in game time
};

// Runs the script; safe to call from several threads at once (each run has its own directory
// and process). Throws std::runtime_error when the executable cannot be started.
Outcome RunScript(const AppRunSettings& settings, const replay::ReplayScript& script);

}  // namespace difficulty
