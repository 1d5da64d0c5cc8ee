// The headless window: context, size and the event pump.
#include "engine/platform/Browser.h"
#include "engine/platform/Window.h"

#include "engine/core/Log.h"

#include "tests/support/HeadlessWindow.h"

#include <gtest/gtest.h>

#include <vector>

namespace engine {
namespace {

// Exercises a real headless window and its event pump, the recorder that stands in for opening web
// addresses, and the arithmetic that fits a window to a display. Events pushed to SDL reach the
// window's callback in order on the next pump, and a quit among them is remembered as well as
// delivered. The window case skips when no GL context can be made; the other two need no window.
TEST(Window, PumpDeliversEveryEventAndRemembersQuit) {
    const ::test::HeadlessWindow headless(80, 60);
    if (!headless.window) GTEST_SKIP() << ::test::NO_GL_CONTEXT;
    Window* window = headless.window.get();
    EXPECT_EQ(window->Width(), 80);
    EXPECT_EQ(window->Height(), 60);
    EXPECT_TRUE(window->IsHeadless());
    window->PumpEvents();  // whatever the driver queued at start-up
    std::vector<Uint32> seen;
    window->OnEvent = [&](const SDL_Event& event) { seen.push_back(event.type); };
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    SDL_PushEvent(&event);
    // SDL_PushEvent copies the event into its queue, so one variable can serve for both.
    event.type = SDL_QUIT;
    SDL_PushEvent(&event);
    window->PumpEvents();
    EXPECT_EQ(seen, (std::vector<Uint32>{SDL_KEYDOWN, SDL_QUIT}));
    EXPECT_TRUE(window->QuitRequested());
}

TEST(Browser, RecorderKeepsAddressesInsteadOfOpening) {
    Browser::Recorder recorder;
    EXPECT_TRUE(Browser::OpenURL("https://railwalk.example.org/privacy_policy_en"));
    {
        // Recorders nest: the inner one takes addresses until its scope ends, so the outer list
        // must hold just the first.
        Browser::Recorder inner;
        EXPECT_TRUE(Browser::OpenURL("https://railwalk.example.org/appterms_en"));
        EXPECT_EQ(inner.Urls().size(), 1u);
    }
    LogCapture capture;
    EXPECT_FALSE(Browser::OpenURL(""));
    EXPECT_EQ(capture.Count(LogLevel::Warning), 1);
    EXPECT_EQ(recorder.Urls(), (std::vector<std::string>{"https://railwalk.example.org/privacy_policy_en"}));
}

}  // namespace
}  // namespace engine

TEST(Window, ASizeLargerThanTheDisplayShrinksKeepingItsShape) {
    struct Case { int w, h; SDL_Point bounds; SDL_Point expected; };
    const Case cases[] = {
        {540, 960, {1920, 1080}, {540, 960}},   // fits: unchanged
        {540, 960, {1366, 738}, {415, 738}},    // too tall
        {3000, 1000, {1500, 1000}, {1500, 500}},  // too wide
        {8192, 8192, {800, 600}, {600, 600}},
    };
    for (const Case& c : cases) {
        // The tighter side sets one scale for both: 738 / 960 is 0.769, and 540 times that gives
        // 415.
        const SDL_Point got = engine::Window::FitInside(c.w, c.h, c.bounds);
        EXPECT_EQ(got.x, c.expected.x) << c.w << "x" << c.h;
        EXPECT_EQ(got.y, c.expected.y) << c.w << "x" << c.h;
    }
}
