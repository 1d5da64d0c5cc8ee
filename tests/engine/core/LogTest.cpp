// Log formatting, levels and the capture sink.
#include "engine/core/Log.h"

#include <gtest/gtest.h>

using engine::Log;
using engine::LogCapture;
using engine::LogLevel;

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
    Log::SetEnabled(true);
    EXPECT_TRUE(capture.Contains(LogLevel::Warning, "key not found"));
    EXPECT_EQ(capture.Count(LogLevel::Error), 1);
    EXPECT_EQ(capture.Count(LogLevel::Info), 0);
}
