// Parsing and replaying input scripts.
#include "engine/input/InputScript.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/input/InputSystem.h"

namespace engine {

namespace {
bool ReadWhere(const Json& value, std::variant<glm::vec2, std::string>& where) {
    if (value.is_string()) {
        where = value.get<std::string>();
        return true;
    }
    if (value.is_array() && value.size() == 2 && value[0].is_number() && value[1].is_number()) {
        where = glm::vec2(value[0].get<float>(), value[1].get<float>());
        return true;
    }
    return false;
}
}  // namespace

std::optional<InputScript> InputScript::Parse(const Json& json, std::string& error) {
    if (!json.is_object() || !json.contains("events") || !json["events"].is_array()) {
        error = "expected {\"events\": [...]}";
        return std::nullopt;
    }
    InputScript script;
    size_t index = 0;
    for (const Json& e : json["events"]) {
        std::string where = "event " + std::to_string(index++);
        if (!e.is_object() || !e.contains("at") || !e["at"].is_number() || e["at"].get<double>() < 0) {
            error = where + ": needs \"at\" (seconds, not negative)";
            return std::nullopt;
        }
        Step step;
        step.at = e["at"].get<double>();
        if (e.contains("key")) {
            if (!e["key"].is_string()) return error = where + ": \"key\" must be a key name", std::nullopt;
            step.key = e["key"].get<std::string>();
            if (e.contains("down")) {
                if (!e["down"].is_boolean()) return error = where + ": \"down\" must be true or false", std::nullopt;
                step.kind = e["down"].get<bool>() ? Step::Kind::KeyDown : Step::Kind::KeyUp;
                script.steps.push_back(step);
            } else {
                step.kind = Step::Kind::KeyDown;
                script.steps.push_back(step);
                step.kind = Step::Kind::KeyUp;
                script.steps.push_back(step);
            }
            continue;
        }
        const std::pair<const char*, Step::Kind> pointerKinds[] = {
            {"press", Step::Kind::PointerDown}, {"drag", Step::Kind::PointerMove}, {"release", Step::Kind::PointerUp}};
        bool matched = false;
        for (const auto& [name, kind] : pointerKinds) {
            if (!e.contains(name)) continue;
            if (!ReadWhere(e[name], step.where)) return error = where + ": \"" + name + "\" needs [x, y] or a name", std::nullopt;
            step.kind = kind;
            script.steps.push_back(step);
            matched = true;
        }
        if (e.contains("tap")) {
            if (!ReadWhere(e["tap"], step.where)) return error = where + ": \"tap\" needs [x, y] or a name", std::nullopt;
            step.kind = Step::Kind::PointerDown;
            script.steps.push_back(step);
            step.kind = Step::Kind::PointerUp;
            script.steps.push_back(step);
            matched = true;
        }
        if (!matched) return error = where + ": needs one of key, tap, press, drag, release", std::nullopt;
    }
    std::stable_sort(script.steps.begin(), script.steps.end(), [](const Step& a, const Step& b) { return a.at < b.at; });
    return script;
}

std::optional<InputScript> InputScript::Load(const std::string& path, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return error = "cannot read " + path, std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    std::optional<Json> json = ParseJson(text.str(), error);
    if (!json) return error = path + ": " + error, std::nullopt;
    auto script = Parse(*json, error);
    if (!script) error = path + ": " + error;
    return script;
}

void InputScript::Feed(InputSystem& input, double now, const Locator& locate) {
    while (next < steps.size() && steps[next].at <= now + 1e-9) {
        const Step& step = steps[next++];
        if (step.kind == Step::Kind::KeyDown || step.kind == Step::Kind::KeyUp) {
            input.QueueKey(step.key, step.kind == Step::Kind::KeyDown);
            continue;
        }
        std::optional<glm::vec2> point;
        if (const auto* p = std::get_if<glm::vec2>(&step.where)) point = *p;
        else if (locate) point = locate(std::get<std::string>(step.where));
        if (!point) {
            Log::Warning("Input script: no UI object named \"{0}\" to tap", std::get<std::string>(step.where));
            continue;
        }
        PointerEvent event;
        event.position = *point;
        event.type = step.kind == Step::Kind::PointerDown ? PointerEventType::Down
                     : step.kind == Step::Kind::PointerUp ? PointerEventType::Up
                                                          : PointerEventType::Move;
        if (event.type != PointerEventType::Move) {
            PointerEvent move = event;  // the pointer goes there first, as a real one would
            move.type = PointerEventType::Move;
            input.QueuePointer(move);
        }
        input.QueuePointer(event);
    }
}

}  // namespace engine
