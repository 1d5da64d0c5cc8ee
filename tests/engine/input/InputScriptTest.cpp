// Input scripts: parsing errors, ordering and replay into the input system.
#include <gtest/gtest.h>

#include "engine/input/InputScript.h"
#include "engine/input/InputSystem.h"

using engine::InputScript;
using engine::Json;

TEST(InputScript, MalformedScriptsAreRejectedWithTheEventNamed) {
    const char* bad[] = {
        R"([])",
        R"({"events": [{"key": "space"}]})",
        R"({"events": [{"at": -1, "key": "space"}]})",
        R"({"events": [{"at": 1, "tap": [1]}]})",
        R"({"events": [{"at": 1, "jump": true}]})",
    };
    for (const char* text : bad) {
        std::string error;
        EXPECT_FALSE(InputScript::Parse(Json::parse(text), error)) << text;
        EXPECT_FALSE(error.empty()) << text;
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
    script->Feed(input, 5.0, locate);
    EXPECT_TRUE(script->IsFinished());
}
