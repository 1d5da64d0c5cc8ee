// InputScript: a timed list of key and pointer events replayed through the real input
// devices, so a scripted run plays like a person (the --input option, and tests).
//
//   {"events": [
//     {"at": 1.0, "key": "space"},                      // press and release (a tap of the key)
//     {"at": 1.5, "key": "w", "down": true},            // hold...
//     {"at": 2.5, "key": "w", "down": false},           // ...and let go
//     {"at": 3.0, "tap": [270, 480]},                   // press and release at a window point
//     {"at": 3.5, "tap": "PlayButton"},                 // at the centre of a named UI object
//     {"at": 4.0, "press": [100, 800]}, {"at": 4.1, "drag": [100, 600]}, {"at": 4.2, "release": [100, 600]}
//   ]}
// Times are seconds of real time since the script started; points are window pixels with
// the origin at the top left.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/Json.h"

namespace engine {

class InputSystem;

class InputScript {
public:
    struct Step {
        double at = 0.0;
        enum class Kind { KeyDown, KeyUp, PointerDown, PointerMove, PointerUp } kind = Kind::KeyDown;
        std::string key;                           // keys
        std::variant<glm::vec2, std::string> where;  // pointers: a point or a UI object name
    };
    // Finds the window point at the centre of a named UI object (null when there is none).
    using Locator = std::function<std::optional<glm::vec2>(const std::string& name)>;

    // Null (with the reason in error) when the script is malformed. Reading is strict: the
    // only top-level key is "events"; an event has "at", exactly one of key, tap, press, drag
    // and release, and "down" only with a key; a key must be one the keyboard has. An error
    // names the event by its index ("event 3: no key named \"spcae\"").
    static std::optional<InputScript> Parse(const Json& json, std::string& error);
    // The same from JSON text; errors start with source.
    static std::optional<InputScript> FromText(std::string_view text, const std::string& source, std::string& error);
    // The same from a file, which must be a regular file: a directory, a FIFO or a device is
    // refused at once, without waiting for it.
    static std::optional<InputScript> Load(const std::string& path, std::string& error);

    // Queues every step that is due by `now` (seconds since the script started).
    void Feed(InputSystem& input, double now, const Locator& locate);
    bool IsFinished() const { return next >= steps.size(); }
    const std::vector<Step>& Steps() const { return steps; }

private:
    std::vector<Step> steps;
    size_t next = 0;
};

}  // namespace engine
