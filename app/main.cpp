// railwalk: the game's executable.
#include <cstdio>

#include "app/CommandLine.h"
#include "app/GameApp.h"

// Parsing comes before GameApp exists, so a usage error (2, on stderr) or --help (0, on stdout)
// ends the program without a window.
int main(int argc, char** argv) {
    std::string error;
    auto cl = app::ParseCommandLine(argc, argv, error);
    if (!cl) {
        std::fprintf(stderr, "railwalk: %s (see railwalk --help)\n", error.c_str());
        return 2;
    }
    if (cl->help) {
        std::fputs(app::HelpText(), stdout);
        return 0;
    }
    app::GameApp game(*cl);
    return game.Run();
}
