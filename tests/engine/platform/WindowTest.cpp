// The headless window: context, size and the event pump.
#include "engine/platform/Browser.h"
#include "engine/platform/Window.h"

#include "engine/core/Log.h"

#include "tests/support/HeadlessWindow.h"

#include <gtest/gtest.h>

#include <vector>

namespace engine {
namespace {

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
