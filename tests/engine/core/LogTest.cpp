// Log formatting, levels, the capture sink and file scopes.
#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using engine::Log;
using engine::LogCapture;
using engine::LogLevel;

// Every case gets the arguments 7 and "b". Doubled braces give literal ones, and a placeholder
// with an index past the arguments or with no number stays in the text unchanged.
TEST(Log, FormatsIndexedArguments) {
    struct Case { const char* format; std::string expected; };
    const Case cases[] = {
        {"{0} not found", "7 not found"},
        {"{1}-{0}", "b-7"},
        {"{{0}}", "{0}"},
        {"{5} stays", "{5} stays"},
        {"{x}", "{x}"},
    };
    for (const Case& c : cases) EXPECT_EQ(Log::Format(c.format, 7, "b"), c.expected) << c.format;
}

TEST(Log, CaptureSeesMessagesWhileOutputIsOff) {
    LogCapture capture;
    Log::SetEnabled(false);
    Log::Warning("{0} not found", "key");
    Log::Error("broken");
    // The switch is not tied to this test's scope, so it is turned back on before the checks;
    // otherwise output would stay off for tests that run later.
    Log::SetEnabled(true);
    EXPECT_TRUE(capture.Contains(LogLevel::Warning, "key not found"));
    EXPECT_EQ(capture.Count(LogLevel::Error), 1);
    EXPECT_EQ(capture.Count(LogLevel::Info), 0);
}

TEST(Log, AFileScopeNamesItsFileInWarningsAndErrorsThatDoNotAlready) {
    LogCapture capture;
    {
        engine::LogFileScope scene("Scenes/Stage01");
        Log::Error("TimelineManager on 'StageManager': timelineList[0] has no key; left out");
        // Already starts with the scope's name, so it must not get the prefix a second time.
        Log::Error("Scenes/Stage01: object 'Floor', field 'size': expected a number");
        // Info messages pass through without a prefix even inside a scope.
        Log::Info("JsonSaver no data");
        {
            // While scopes are nested only the innermost name is added, not both; when this one
            // ends, the outer name applies again.
            engine::LogFileScope effect("Effects/HitEffect");
            Log::Warning("a system without particles");
        }
        Log::Warning("after the inner scope");
    }
    Log::Error("outside");
    std::vector<std::string> messages;
    for (const auto& entry : capture.Entries()) messages.push_back(entry.message);
    EXPECT_EQ(messages, (std::vector<std::string>{
                            "Scenes/Stage01: TimelineManager on 'StageManager': timelineList[0] has no key; left out",
                            "Scenes/Stage01: object 'Floor', field 'size': expected a number", "JsonSaver no data",
                            "Effects/HitEffect: a system without particles", "Scenes/Stage01: after the inner scope", "outside"}));
}
