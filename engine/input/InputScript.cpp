// Parsing and replaying input scripts.
#include "engine/input/InputScript.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cfloat>
#include <cmath>
#include <cstring>
#include <memory>
#include <tuple>

#include "engine/core/Log.h"
#include "engine/input/InputDevice.h"
#include "engine/input/InputLayouts.h"
#include "engine/input/InputSystem.h"

namespace engine {

namespace {

// What an event does: one of these names, with its value.
enum class Action { Key, Tap, Press, Drag, Release };
// The strings are the field names a script uses. ReadEvent accepts a field as an action only if it
// matches one of them exactly, so a new action needs an entry here, a step kind in ReadEvent and
// its name in the error texts.
constexpr std::pair<const char*, Action> ACTIONS[] = {
    {"key", Action::Key}, {"tap", Action::Tap}, {"press", Action::Press}, {"drag", Action::Drag}, {"release", Action::Release}};

// Returns a pointer into the static table, so the name ReadEvent keeps from it stays valid for its
// later error messages; null means the field is no action.
const std::pair<const char*, Action>* ActionNamed(std::string_view name) {
    for (const auto& entry : ACTIONS)
        if (name == entry.first) return &entry;
    return nullptr;
}

// A window point [x, y] (numbers a float holds) or the name of a UI object.
bool ReadWhere(const Json& value, std::variant<glm::vec2, std::string>& where) {
    // Any string is taken as an object name here. Whether such an object exists is only found out
    // in Feed, when the step is due.
    if (value.is_string()) {
        where = value.get<std::string>();
        return true;
    }
    // The type is tested before the value is read as a number. The range test refuses a value such
    // as 1e39, which a double holds but which is beyond FLT_MAX (about 3.4e38).
    const auto coordinate = [](const Json& v) { return v.is_number() && std::fabs(v.get<double>()) <= FLT_MAX; };
    if (value.is_array() && value.size() == 2 && coordinate(value[0]) && coordinate(value[1])) {
        where = glm::vec2(value[0].get<float>(), value[1].get<float>());
        return true;
    }
    return false;
}

// Reads one event into steps; the reason when it is malformed. Each field is looked at once.
std::optional<std::string> ReadEvent(const Json& e, const InputDevice& keyboard, std::vector<InputScript::Step>& steps) {
    using Step = InputScript::Step;
    if (!e.is_object()) return "an event is an object {\"at\": seconds, ...}";
    // These pointers look into the event itself, and null means the field was absent. Values are
    // judged only after the loop, so the fields may come in any order, such as "down" before
    // "key".
    const Json* at = nullptr;
    const Json* down = nullptr;
    const Json* actionValue = nullptr;
    const char* actionName = nullptr;
    // Key is only a starting value; a null actionName is what tells that no action was given.
    Action action = Action::Key;
    for (auto it = e.begin(); it != e.end(); ++it) {
        const std::string& name = it.key();
        if (name == "at") {
            at = &it.value();
        } else if (name == "down") {
            down = &it.value();
        } else if (const auto* named = ActionNamed(name)) {
            // Without this test a second action would silently replace the first.
            if (actionName) return "has both \"" + std::string(actionName) + "\" and \"" + name + "\"; an event does one thing";
            std::tie(actionName, action) = *named;
            actionValue = &it.value();
        } else {
            return "unknown field \"" + name + "\" (an event has \"at\", one of key, tap, press, drag, release, and \"down\" with a key)";
        }
    }
    if (!at || !at->is_number() || at->get<double>() < 0) return std::string("needs \"at\" (seconds, not negative)");
    if (!actionName) return std::string("needs one of key, tap, press, drag, release");
    // From here on nothing is added to steps until every check of the event has passed, so a
    // refused event leaves no half of itself behind.
    if (down && action != Action::Key) return "\"down\" goes with \"key\", not with \"" + std::string(actionName) + "\"";
    Step step;
    step.at = at->get<double>();
    if (action == Action::Key) {
        if (!actionValue->is_string()) return std::string("\"key\" must be a key name");
        step.key = actionValue->get<std::string>();
        if (!keyboard.Find(step.key)) return "no key named \"" + step.key + "\"";
        if (down && !down->is_boolean()) return std::string("\"down\" must be true or false");
        // With "down" the event is one half of a key press and makes a single step. Holding "w"
        // from 1.5 to 2.5 therefore takes two events.
        if (down) {
            step.kind = down->get<bool>() ? Step::Kind::KeyDown : Step::Kind::KeyUp;
            steps.push_back(std::move(step));
            return std::nullopt;
        }
        // Without "down" the key is pressed and let go: two steps with the same time, the first
        // pushed as a copy because the second reuses the same object.
        step.kind = Step::Kind::KeyDown;
        steps.push_back(step);
        step.kind = Step::Kind::KeyUp;
        steps.push_back(std::move(step));
        return std::nullopt;
    }
    if (!ReadWhere(*actionValue, step.where)) return "\"" + std::string(actionName) + "\" needs [x, y] or a name";
    // A tap becomes a down and an up with the same time and place, while press, drag and release
    // make one step each.
    if (action == Action::Tap) {
        step.kind = Step::Kind::PointerDown;
        steps.push_back(step);
        step.kind = Step::Kind::PointerUp;
    } else {
        step.kind = action == Action::Press ? Step::Kind::PointerDown
                    : action == Action::Drag ? Step::Kind::PointerMove
                                             : Step::Kind::PointerUp;
    }
    steps.push_back(std::move(step));
    return std::nullopt;
}

}  // namespace

std::optional<InputScript> InputScript::Parse(const Json& json, std::string& error) {
    // The tests run in this order because a field may only be looked up once the value is known to
    // be an object that has it.
    if (!json.is_object() || !json.contains("events") || !json["events"].is_array()) {
        error = "expected {\"events\": [...]}";
        return std::nullopt;
    }
    // Being strict about other keys turns a misspelt or misplaced field into an error instead of
    // something ignored.
    for (auto it = json.begin(); it != json.end(); ++it) {
        if (it.key() == "events") continue;
        error = "unknown top-level key \"" + it.key() + "\" (a script holds only \"events\")";
        return std::nullopt;
    }
    // Key names are checked against the keyboard the replay types on.
    const std::unique_ptr<InputDevice> keyboard = InputLayouts::Build("Keyboard", 0, false);
    InputScript script;
    const Json& events = json["events"];
    // An event makes at most two steps (a tap or a full key press), so the vector never has to
    // grow while events are read.
    script.steps.reserve(events.size() * 2);
    for (std::size_t index = 0; index < events.size(); ++index) {
        if (std::optional<std::string> why = ReadEvent(events[index], *keyboard, script.steps)) {
            error = "event " + std::to_string(index) + ": " + *why;
            return std::nullopt;
        }
    }
    // Scripts are usually written in time order; only one that is not needs the sort.
    const auto earlier = [](const Step& a, const Step& b) { return a.at < b.at; };
    // The sort must be stable, because a tap's down and up share one time. For events at 2.0 (tap)
    // and 1.0 (key) the result is key down, key up, pointer down, pointer up; an unstable sort
    // could put an up before its down.
    if (!std::is_sorted(script.steps.begin(), script.steps.end(), earlier))
        std::stable_sort(script.steps.begin(), script.steps.end(), earlier);
    return script;
}

std::optional<InputScript> InputScript::FromText(std::string_view text, const std::string& source, std::string& error) {
    std::optional<Json> json = ParseJson(text, source, error);
    if (!json) return std::nullopt;
    auto script = Parse(*json, error);
    // Parse does not know where its text came from, so the source is put in front here; ParseJson
    // is handed the source itself.
    if (!script) error = source + ": " + error;
    return script;
}

std::optional<InputScript> InputScript::Load(const std::string& path, std::string& error) {
    // Opened without waiting and checked before reading: a FIFO with no writer would block the
    // start for ever, a device would never end.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return error = "cannot read " + path + ": " + std::strerror(errno), std::nullopt;
    struct stat info {};
    std::string text;
    // The descriptor is examined rather than the path, so the file checked is the very one that is
    // read.
    const bool isFile = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
    if (isFile) {
        char buffer[1 << 16];
        ssize_t got = 0;
        while ((got = ::read(fd, buffer, sizeof buffer)) > 0) text.append(buffer, static_cast<std::size_t>(got));
        // The message is built before close, which may change errno.
        if (got < 0) error = "cannot read " + path + ": " + std::strerror(errno);
    }
    ::close(fd);
    if (!isFile) {
        error = S_ISDIR(info.st_mode) ? path + " is a directory, not an input script" : path + " is not a regular file";
        return std::nullopt;
    }
    // A non-empty error is the only sign that reading failed, so callers have to pass in an empty
    // string.
    if (!error.empty()) return std::nullopt;
    return FromText(text, path, error);
}

void InputScript::Feed(InputSystem& input, double now, const Locator& locate) {
    // The tiny margin lets a step run on time despite rounding: 0.1 added ten times gives
    // 0.9999999999999999, which still releases a step at 1.0. After a long frame all the steps
    // that fell due are queued together, in order.
    while (next < steps.size() && steps[next].at <= now + 1e-9) {
        // The step counts as done before it is carried out, so one that gets skipped below is not
        // tried again and the script still finishes.
        const Step& step = steps[next++];
        if (step.kind == Step::Kind::KeyDown || step.kind == Step::Kind::KeyUp) {
            input.QueueKey(step.key, step.kind == Step::Kind::KeyDown);
            continue;
        }
        std::optional<glm::vec2> point;
        // A name is looked up only now, so the pointer goes to where the object is when the step
        // is due, not where it was when the script was loaded.
        if (const auto* p = std::get_if<glm::vec2>(&step.where)) point = *p;
        else if (locate) point = locate(std::get<std::string>(step.where));
        // A point given as numbers is always present, so only a named step gets here, either
        // because the locator found nothing or because there is no locator. That makes reading the
        // string below valid.
        if (!point) {
            Log::Warning("Input script: no UI object named \"{0}\" to tap", std::get<std::string>(step.where));
            continue;
        }
        // The source, pointer id and button keep their defaults, so scripted pointer steps act as
        // the left button of the mouse.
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
