// Difficulty: how forgiving a stage is, measured by playing it through the game.
// - The press windows: each turn of the stage's replay moved on its own, a frame at a time
//   earlier and later (the other events where they were), until the stage is no longer
//   cleared; the window is how far it could move, up to `reach`.
// - The random pressers: plays with a press every 0.4 to 3 s (uniform, from fixed seeds) from
//   the moment the play starts; the share that clears.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "tools/difficulty/AppRun.h"
#include "tools/replay/ReplayScript.h"

namespace difficulty {

struct Settings {
    int stepFrames = 1;        // frames between the shifts tried (coarser steps are refined at the edge)
    int reachFrames = 30;      // the farthest shift tried each way
    int pressers = 100;        // random pressers per stage
    double playStart = 4.0;    // seconds after start-up at which the clock starts (the presses begin)
    double presserGapMin = 0.4;
    double presserGapMax = 3.0;
    int jobs = 4;              // plays at once
};

struct PressWindow {
    double at = 0.0;   // the press's time in the replay
    int early = 0;     // frames it may come earlier, the stage still cleared
    int late = 0;      // frames it may come later
};

struct StageDifficulty {
    int stage = 0;
    std::string name;
    bool replayClears = false;
    std::vector<PressWindow> presses;
    int pressersCleared = 0;
    int pressers = 0;
};

// Measures one stage; settings.jobs plays run at once.
StageDifficulty Measure(int stage, const AppRunSettings& run, const replay::ReplayScript& script, const Settings& settings);

// The script of random presser `seed`: the play button at 1 s, then presses until `until`.
replay::ReplayScript RandomPresser(unsigned seed, const Settings& settings, double until);
// The replay with its turn `turn` (an index into script.Turns()) moved by `frames` frames.
replay::ReplayScript Shifted(const replay::ReplayScript& script, size_t turn, int frames);

}  // namespace difficulty
