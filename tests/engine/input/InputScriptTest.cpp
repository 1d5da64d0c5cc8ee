// Input scripts: parsing errors, ordering and replay into the input system.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/input/InputScript.h"
#include "engine/input/InputSystem.h"

using engine::InputScript;
using engine::Json;

TEST(InputScript, MalformedScriptsAreRejectedWithTheEventNamed) {
    struct Case {
        const char* text;
        const char* error;
    };
    const Case cases[] = {
        {R"([])", R"(expected {"events": [...]})"},
        {R"({"events": [{"key": "space"}]})", R"(event 0: needs "at" (seconds, not negative))"},
        {R"({"events": [{"at": 1, "key": "w"}, {"at": -1, "key": "space"}]})", R"(event 1: needs "at" (seconds, not negative))"},
        {R"({"events": [{"at": 1, "tap": [1]}]})", R"(event 0: "tap" needs [x, y] or a name)"},
        {R"({"events": [{"at": 1, "key": "w", "down": 1}]})", R"(event 0: "down" must be true or false)"},
        {R"({"events": [{"at": 1, "key": "w"}, {"at": 2, "jump": true}]})", "event 1: needs one of key, tap, press, drag, release"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(InputScript::Parse(Json::parse(c.text), error)) << c.text;
        EXPECT_EQ(error, c.error) << c.text;
    }
}

TEST(InputScript, StepsReplayInTimeOrderAndTapsBecomePressAndRelease) {
    std::string error;
    auto script = InputScript::Parse(Json::parse(R"({"events": [
        {"at": 2.0, "tap": "Play"},
        {"at": 1.0, "key": "space"},
        {"at": 3.0, "tap": "Missing"}
    ]})"), error);
    ASSERT_TRUE(script) << error;
    ASSERT_EQ(script->Steps().size(), 6u);
    EXPECT_EQ(script->Steps()[0].key, "space");

    engine::InputSystem input;
    std::vector<std::string> located;
    auto locate = [&](const std::string& name) -> std::optional<glm::vec2> {
        located.push_back(name);
        if (name == "Play") return glm::vec2(10, 20);
        return std::nullopt;
    };
    script->Feed(input, 0.5, locate);
    EXPECT_TRUE(located.empty());
    script->Feed(input, 2.0, locate);
    input.Update();
    const auto& events = input.PointerEvents();
    ASSERT_EQ(events.size(), 4u);  // move, down, move, up
    EXPECT_EQ(events[1].type, engine::PointerEventType::Down);
    EXPECT_EQ(events[1].position, glm::vec2(10, 20));
    EXPECT_EQ(events[3].type, engine::PointerEventType::Up);
    EXPECT_FALSE(script->IsFinished());

    // A tap on a name that no UI object has sends nothing and says which name it was.
    engine::LogCapture log;
    script->Feed(input, 5.0, locate);
    EXPECT_TRUE(script->IsFinished());
    EXPECT_EQ(located.back(), "Missing");
    input.Update();
    EXPECT_TRUE(input.PointerEvents().empty());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, R"(Input script: no UI object named "Missing" to tap)"));
}
