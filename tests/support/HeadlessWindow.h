// A headless GL window for tests, together with the driver leak guard it needs. Tests skip
// when the machine cannot give a GL 3.3 context:
//   const test::HeadlessWindow headless(96, 48);
//   if (!headless.window) GTEST_SKIP() << test::NO_GL_CONTEXT;
#pragma once

#include "engine/platform/Window.h"
#include "engine/testing/DriverLeakGuard.h"

#include <memory>

namespace test {

inline constexpr const char* NO_GL_CONTEXT = "no OpenGL 3.3 context on this machine";

struct HeadlessWindow {
    HeadlessWindow(int width, int height) {
        engine::WindowSettings settings;
        settings.width = width;
        settings.height = height;
        settings.headless = true;
        window = engine::Window::Create(settings);
    }

    engine::testing::DriverLeakGuard leakGuard;  // first: outlives the window
    std::unique_ptr<engine::Window> window;      // null when no context could be had
};

}  // namespace test
