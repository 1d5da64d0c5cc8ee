// railwalk: loads the boot scene and runs the frame loop, headless or in a window.
#include <cstdio>

#include "app/CommandLine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "game/core/GameComponents.h"

int main(int argc, char** argv) {
    std::string error;
    auto cl = app::ParseCommandLine(argc, argv, error);
    if (!cl) {
        if (!error.empty()) std::fprintf(stderr, "railwalk: %s\n", error.c_str());
        std::fputs(app::Usage(), stderr);
        return error.empty() ? 0 : 2;
    }
    // Only headless runs exist until the window layer lands.
    engine::Time::SetHeadless(true);
    game::RegisterGameComponents();
    engine::World world;
    if (!world.LoadSceneNow(cl->bootScene)) {
        std::fprintf(stderr, "railwalk: the scene '%s' cannot be loaded\n", cl->bootScene.c_str());
        return 1;
    }
    int frames = cl->frames >= 0 ? cl->frames
                 : cl->seconds >= 0 ? static_cast<int>(cl->seconds / engine::Time::HEADLESS_FRAME + 0.5f)
                                    : 90;
    for (int i = 0; i < frames; ++i) world.RunFrame(engine::Time::HEADLESS_FRAME);
    return 0;
}
