// Reading and writing replay scripts.
#include "tools/replay/ReplayScript.h"

#include <cstdio>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace replay {

// Turns a script file into a list of timed events and back into text. Each event holds its time
// twice, in the field `at` and inside its JSON; after loading, the field is the one that counts,
// since Text prints it and End reads it. A tool can therefore shift an event by changing `at`
// alone. Nothing sorts the list: file order and Add order are kept.
bool ReplayEvent::IsTurn() const {
    return json.value("key", std::string()) == "space" || json.value("tap", engine::Json()) == "TurnButton";
}

ReplayScript ReplayScript::Load(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error(path + ": cannot be read");
    std::stringstream text;
    text << in.rdbuf();
    std::string error;
    const std::optional<engine::Json> json = engine::ParseJson(text.str(), path, error);
    if (!json) throw std::runtime_error(error);
    if (!json->is_object() || !json->contains("events") || !(*json)["events"].is_array())
        throw std::runtime_error(path + ": expected {\"events\": [...]}");
    ReplayScript script;
    for (const engine::Json& e : (*json)["events"]) {
        if (!e.is_object() || !e.contains("at") || !e["at"].is_number()) throw std::runtime_error(path + ": an event without its \"at\" time");
        script.events.push_back({e["at"].get<double>(), e});
    }
    return script;
}

std::string ReplayScript::Text() const {
    std::string out = "{\"events\": [\n";
    for (size_t i = 0; i < events.size(); ++i) {
        char at[32];
        std::snprintf(at, sizeof at, "%.3f", events[i].at);
        std::string line = std::string("  {\"at\": ") + at;
        // The JSON's own "at" is left out because the field was printed already and may have been
        // shifted since. A space key at 5.5667 becomes {"at": 5.567, "key": "space"}.
        for (auto it = events[i].json.begin(); it != events[i].json.end(); ++it)
            if (it.key() != "at") line += ", \"" + it.key() + "\": " + it.value().dump();
        out += line + (i + 1 < events.size() ? "},\n" : "}\n");
    }
    return out + "]}\n";
}

void ReplayScript::Write(const std::string& path) const {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << Text();
    if (!out) throw std::runtime_error(path + ": cannot be written");
}

void ReplayScript::Add(double at, const std::string& kind, const std::string& what) {
    events.push_back({at, engine::Json{{"at", at}, {kind, what}}});
}

// The results index into events, so a caller can change the time of a chosen press; inserting or
// erasing events makes them stale.
std::vector<size_t> ReplayScript::Turns() const {
    std::vector<size_t> turns;
    for (size_t i = 0; i < events.size(); ++i)
        if (events[i].IsTurn()) turns.push_back(i);
    return turns;
}

// Takes the maximum, as the last entry need not be the latest. An empty script gives 0.
double ReplayScript::End() const {
    double end = 0.0;
    for (const ReplayEvent& e : events) end = std::max(end, e.at);
    return end;
}

}  // namespace replay
