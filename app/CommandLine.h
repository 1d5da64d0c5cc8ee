// The railwalk command line: every option checked strictly (whole argument, in range), so a
// typo is a usage error and never a silent default or a run without end.
#pragma once

#include <optional>
#include <string>

namespace app {

struct CommandLine {
    static constexpr int MAX_SIZE = 8192;          // pixels, each side
    static constexpr int MAX_FRAMES = 30'000'000;  // about 11.5 days at 30 frames a second
    static constexpr double MAX_SECONDS = 1'000'000;

    bool headless = false;
    int width = 540;    // pixels
    int height = 960;
    int frames = -1;     // run this many frames, then quit (-1: until closed)
    float seconds = -1;  // or this many seconds of game time
    std::string inputScript;
    std::string screenshot;
    std::string dumpUi;
    std::string dataDir;
    std::string bootScene = "Boot";
    bool log = false;  // keep the engine's log on for the run
    bool help = false;
};

// Parses argv; on a bad argument returns nothing with one line in error saying what is wrong.
std::optional<CommandLine> ParseCommandLine(int argc, char** argv, std::string& error);
// The --help text: every option, the --input script format and where player data goes.
const char* HelpText();

}  // namespace app
