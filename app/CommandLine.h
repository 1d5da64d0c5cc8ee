// The railwalk command line.
#pragma once

#include <optional>
#include <string>

namespace app {

struct CommandLine {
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
};

// Parses argv; on a bad argument returns nothing and fills error.
std::optional<CommandLine> ParseCommandLine(int argc, char** argv, std::string& error);
const char* Usage();

}  // namespace app
