// ReplayScript: the replays in tests/replays/, `--input` scripts of the form
//   {"events": [{"at": 1.000, "tap": "PlayButton"}, {"at": 5.567, "key": "space"}, ...]}
// read and written as a list of timed events. The tools shift single presses of a replay
// (the difficulty table) or write a new one (the recorder); anything else in a script is
// kept as written.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Json.h"

namespace replay {

struct ReplayEvent {
    double at = 0.0;    // seconds of real time since start-up
    engine::Json json;  // the event as written, "at" included

    // A turn: the space key or a tap on the game pad's button.
    bool IsTurn() const;
};

struct ReplayScript {
    std::vector<ReplayEvent> events;

    // Throws std::runtime_error naming the file when it cannot be read or is not a script.
    static ReplayScript Load(const std::string& path);
    // One event a line, as the recorded replays are written.
    std::string Text() const;
    void Write(const std::string& path) const;  // throws std::runtime_error

    void Add(double at, const std::string& kind, const std::string& what);
    // The indices of the turn events, in order.
    std::vector<size_t> Turns() const;
    // The time of the last event.
    double End() const;
};

}  // namespace replay
