// railwalk: the game's executable.
#include <cstdio>

#include "app/CommandLine.h"
#include "app/GameApp.h"

int main(int argc, char** argv) {
    std::string error;
    auto cl = app::ParseCommandLine(argc, argv, error);
    if (!cl) {
        if (!error.empty()) std::fprintf(stderr, "railwalk: %s\n", error.c_str());
        std::fputs(app::Usage(), stderr);
        return error.empty() ? 0 : 2;
    }
    app::GameApp game(*cl);
    return game.Run();
}
