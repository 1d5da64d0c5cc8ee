// Command-line parsing and the help text for railwalk.
#include "app/CommandLine.h"

#include <charconv>
#include <cmath>
#include <set>
#include <string_view>

#include "engine/assets/Resources.h"

namespace app {

namespace {

// A whole number that is the whole text, within [low, high].
bool ParseWhole(std::string_view text, long long low, long long high, long long& out) {
    const char* end = text.data() + text.size();
    // from_chars stops at the first character it cannot use, so ptr == end is what rejects
    // trailing text: "12px" stops after 12. A number too large for long long sets ec. out may
    // already hold a number when the range check fails, so callers use it only on true.
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end && !text.empty() && out >= low && out <= high;
}

// Splits at the first 'x', so "540x960x2" leaves "960x2" as the height, which ParseWhole refuses.
// w and h change only when both sides parse, so a failed call leaves the caller's defaults.
bool ParseSize(std::string_view text, int& w, int& h) {
    const size_t x = text.find('x');
    long long width = 0, height = 0;
    if (x == std::string_view::npos || !ParseWhole(text.substr(0, x), 1, CommandLine::MAX_SIZE, width) ||
        !ParseWhole(text.substr(x + 1), 1, CommandLine::MAX_SIZE, height))
        return false;
    w = static_cast<int>(width);
    h = static_cast<int>(height);
    return true;
}

bool ParseSeconds(std::string_view text, float& seconds) {
    double value = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // from_chars also reads "nan" and "inf". A NaN would slip through both range comparisons,
    // since each is false for it, so isfinite has to turn it away.
    if (ec != std::errc() || ptr != end || text.empty() || !std::isfinite(value) || value < 0 ||
        value > CommandLine::MAX_SECONDS)
        return false;
    seconds = static_cast<float>(value);
    return true;
}

}  // namespace

// The limits and defaults in this text are typed by hand, as are those in the error messages
// below. Change them together with the constants and initial values in CommandLine.
const char* HelpText() {
    return R"(usage: railwalk [options]

Plays Railwalk in a window, or headless (no display needed) for scripted runs and CI.

  --headless         draw offscreen, with no window; every frame is exactly 1/30 s
  --size WxH         frame size in pixels, 1 to 8192 each (default 540x960); exact when
                     headless; a window larger than the display may be made smaller, and
                     the run says so
  --frames N         run N frames (0 to 30000000), then quit
  --seconds S        run S seconds of game time (0 to 1000000), then quit; not together
                     with --frames. Without either, a headless run plays 5 seconds and a
                     window runs until it is closed
  --input FILE       replay the input script FILE (see below)
  --screenshot FILE  write the last frame of the run to FILE as PNG (needs a run of a
                     known length: headless, --frames or --seconds)
  --dump-ui FILE     write the screens at the end of the run to FILE as JSON: name, shown,
                     texts, and buttons with "rect": [x, y, width, height] in window pixels
                     from the top-left corner, the same points --input taps use
  --data-dir DIR     keep player data in DIR instead of $XDG_DATA_HOME/railwalk
                     (~/.local/share/railwalk); one game at a time per directory
  --scene NAME       load assets/Scenes/NAME.json at start instead of Boot: that scene on
                     its own, without the game's start-up and screens (to look at a scene)
  --log              keep the engine's log on stderr for the whole run (the game switches
                     it off at start-up)
  -h, --help         print this help

Each option may be given once.

Input script (--input FILE): a JSON object {"events": [...]}; each event happens "at"
seconds of real time after the start (in a headless run, frame time):
  {"at": 1.0, "key": "space"}              press and release a key
  {"at": 1.5, "key": "w", "down": true}    hold a key ("down": false lets it go)
  {"at": 2.0, "tap": [270, 480]}           tap a window point (pixels, origin top-left)
  {"at": 3.0, "tap": "PlayButton"}         tap the centre of the UI object of that name
  {"at": 4.0, "press": [100, 800]}, then "drag" and "release" with points: hold, move, let go
Each event does one thing; any other key or field, or a key the keyboard does not have, is
an error naming the event. FILE must be a regular file.

Player data: the save files "PlayerData" and "SettingsData" (encrypted) and the analytics
log "analytics.jsonl" live in the data directory. A save file that cannot be read is kept
beside it as "<name>.unreadable", and the game starts from defaults.

Exit status: 0 after a normal run; 1 when the game cannot start, load its scenes or write
what was asked; 2 for a bad command line.
)";
}

// Walks argv once, filling a CommandLine that starts from its defaults. Rules that involve two
// options wait until after the loop, so the order in which options are given does not matter to
// them.
std::optional<CommandLine> ParseCommandLine(int argc, char** argv, std::string& error) {
    CommandLine cl;
    // These record that an option was given, whatever its value, so "--frames 0" still counts as a
    // chosen length.
    bool framesGiven = false, secondsGiven = false;
    // Holds views into argv, not copies, so the argv strings must stay unchanged while the loop
    // runs.
    std::set<std::string_view> given;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        const auto fail = [&](const std::string& why) -> std::optional<CommandLine> {
            error = std::string(arg) + ": " + why;
            return std::nullopt;
        };
        // A second value would silently win over the first: which one was meant is unknown.
        if (arg.starts_with("-") && !given.insert(arg).second) return fail("given twice");
        if (arg == "--headless") {
            cl.headless = true;
            continue;
        }
        if (arg == "--log") {
            cl.log = true;
            continue;
        }
        // Returns at once, so nothing after it is checked: "--help --bogus" prints the help, while
        // "--bogus --help" is an error.
        if (arg == "--help" || arg == "-h") {
            cl.help = true;
            return cl;
        }
        // Tested before a value is asked for, so an unknown last argument is called unknown and
        // not short of a value. Keep this list in step with the branches below: the final else
        // treats whatever is left as --scene, so an option added only here would set the boot
        // scene.
        const bool takesValue = arg == "--size" || arg == "--frames" || arg == "--seconds" || arg == "--input" ||
                                arg == "--screenshot" || arg == "--dump-ui" || arg == "--data-dir" || arg == "--scene";
        if (!takesValue) return error = "unknown argument " + std::string(arg), std::nullopt;
        if (i + 1 >= argc) return fail("needs a value");
        // The next argument is the value whatever it looks like: "--input --log" names a file
        // "--log" and does not switch the log on. Moving i past it keeps the loop from reading it
        // as an option.
        const std::string value = argv[++i];
        // An empty string in CommandLine means the option was not given, so an empty value would
        // otherwise be dropped without a word.
        if (value.empty()) return fail("the value is empty");
        long long whole = 0;
        if (arg == "--size") {
            if (!ParseSize(value, cl.width, cl.height)) return fail("expected WxH, each 1 to 8192, got '" + value + "'");
        } else if (arg == "--frames") {
            if (!ParseWhole(value, 0, CommandLine::MAX_FRAMES, whole))
                return fail("expected a whole number from 0 to 30000000, got '" + value + "'");
            cl.frames = static_cast<int>(whole);
            framesGiven = true;
        } else if (arg == "--seconds") {
            if (!ParseSeconds(value, cl.seconds)) return fail("expected seconds from 0 to 1000000, got '" + value + "'");
            secondsGiven = true;
        } else if (arg == "--input") {
            cl.inputScript = value;
        } else if (arg == "--screenshot") {
            cl.screenshot = value;
        } else if (arg == "--dump-ui") {
            cl.dumpUi = value;
        } else if (arg == "--data-dir") {
            cl.dataDir = value;
        } else {
            // The name is checked with its folder in front, as a whole resource key, before any
            // window is opened.
            if (!engine::Resources::IsValidKey("Scenes/" + value)) return fail("'" + value + "' is not a scene name");
            cl.bootScene = value;
        }
    }
    if (framesGiven && secondsGiven) return error = "--frames and --seconds cannot be used together", std::nullopt;
    // The picture is of the last frame, so that frame must be known in advance. Headless alone is
    // enough, because GameApp::FrameBudget then falls back to 150 frames.
    if (!cl.screenshot.empty() && !cl.headless && !framesGiven && !secondsGiven)
        return error = "--screenshot needs a run of a known length (--headless, --frames or --seconds)", std::nullopt;
    return cl;
}

}  // namespace app
