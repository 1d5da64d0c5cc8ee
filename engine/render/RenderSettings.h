// RenderSettings: the pacing and quality the game asks of the platform — frame-rate target,
// vertical-sync count, render scale and multisampling, full-screen resolution. The game
// writes them; the app applies them to its frame pacer, window and renderer each frame.
#pragma once

#include <glm/vec2.hpp>

#include "engine/render/Renderer.h"

namespace engine {

struct RenderSettings {
    int targetFrameRate = 30;     // frames per second
    int vSyncCount = 0;           // 0 off, n: every n-th vertical blank
    RenderQuality quality;        // render scale and multisampling
    glm::ivec2 resolution{0, 0};  // the full-screen surface asked for, pixels; 0 x 0: the window's own

    // The process's settings (main thread only).
    static RenderSettings& Current();
    // Back to the defaults above (tests).
    static void Reset();
};

}  // namespace engine
