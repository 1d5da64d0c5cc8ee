// Input scripts: strict parsing with errors naming the event, what files are read, ordering
// and replay into the input system.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "engine/core/Log.h"
#include "engine/input/InputScript.h"
#include "engine/input/InputSystem.h"
#include "tests/support/TestFiles.h"

using engine::InputScript;
using engine::Json;

TEST(InputScript, MalformedScriptsAreRejectedWithTheEventNamed) {
    struct Case {
        const char* text;
        const char* error;
    };
    // Events are numbered from 0 in the order they are written, so "event 1" is the second one.
    // The number 1e39 is valid JSON but lies above the largest float, about 3.4e38, so that drag
    // is refused like a malformed position. Unknown fields and top-level keys are errors too,
    // which keeps a misspelt name from being skipped silently.
    const Case cases[] = {
        {R"([])", R"(expected {"events": [...]})"},
        {R"({"events": [{"key": "space"}]})", R"(event 0: needs "at" (seconds, not negative))"},
        {R"({"events": [{"at": 1, "key": "w"}, {"at": -1, "key": "space"}]})", R"(event 1: needs "at" (seconds, not negative))"},
        {R"({"events": [{"at": 1, "tap": [1]}]})", R"(event 0: "tap" needs [x, y] or a name)"},
        {R"({"events": [{"at": 1, "key": "w", "down": 1}]})", R"(event 0: "down" must be true or false)"},
        {R"({"events": [{"at": 1, "key": "w"}, {"at": 2}]})", "event 1: needs one of key, tap, press, drag, release"},
        {R"({"events": [{"at": 1, "key": "w"}, {"at": 2, "jump": true}]})",
         R"(event 1: unknown field "jump" (an event has "at", one of key, tap, press, drag, release, and "down" with a key))"},
        {R"({"events": [{"at": 1, "key": "spcae"}]})", R"(event 0: no key named "spcae")"},
        {R"({"events": [{"at": 1, "key": ""}]})", R"(event 0: no key named "")"},
        {R"({"events": [], "event": []})", R"(unknown top-level key "event" (a script holds only "events"))"},
        {R"({"events": [{"at": 0, "tap": [1, 2]}, {"at": 1, "key": "space", "tap": [1, 2]}]})",
         R"(event 1: has both "key" and "tap"; an event does one thing)"},
        {R"({"events": [{"at": 1, "press": [1, 2], "release": [1, 2]}]})", R"(event 0: has both "press" and "release"; an event does one thing)"},
        {R"({"events": [{"at": 1, "tap": [1, 2], "down": true}]})", R"(event 0: "down" goes with "key", not with "tap")"},
        {R"({"events": [{"at": 1, "drag": [1e39, 2]}]})", R"(event 0: "drag" needs [x, y] or a name)"},
        {R"({"events": [7]})", R"(event 0: an event is an object {"at": seconds, ...})"},
    };
    // Json::parse has to accept every text here, since a broken one would throw before InputScript
    // saw it. The whole message is compared, so a change of wording in the parser must be made in
    // the table as well.
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(InputScript::Parse(Json::parse(c.text), error)) << c.text;
        EXPECT_EQ(error, c.error) << c.text;
    }
}

TEST(InputScript, StepsReplayInTimeOrderAndTapsBecomePressAndRelease) {
    std::string error;
    // The events are deliberately out of order, with the tap at 2.0 written before the key at 1.0.
    auto script = InputScript::Parse(Json::parse(R"({"events": [
        {"at": 2.0, "tap": "Play"},
        {"at": 1.0, "key": "space"},
        {"at": 3.0, "tap": "Missing"}
    ]})"), error);
    ASSERT_TRUE(script) << error;
    // Three events give six steps, because a tap and a key without "down" each become a press and
    // a release.
    ASSERT_EQ(script->Steps().size(), 6u);
    // The key at 1.0 comes first although it was written second, so the steps have been sorted by
    // time.
    EXPECT_EQ(script->Steps()[0].key, "space");

    engine::InputSystem input;
    std::vector<std::string> located;
    // The script asks this callback where a named UI object is. It notes each name asked for, and
    // an empty result means that there is no such object.
    auto locate = [&](const std::string& name) -> std::optional<glm::vec2> {
        located.push_back(name);
        if (name == "Play") return glm::vec2(10, 20);
        return std::nullopt;
    };
    // At 0.5 s nothing is due yet. The names are not looked up at this point, so an object may
    // appear after the script has been parsed.
    script->Feed(input, 0.5, locate);
    EXPECT_TRUE(located.empty());
    // This single call catches up on all that is due up to and including 2.0 s: the key at 1.0 and
    // both halves of the tap at 2.0.
    script->Feed(input, 2.0, locate);
    input.Update();
    const auto& events = input.PointerEvents();
    // The key adds nothing to this list, which holds pointer events. Both the press and the
    // release are preceded by a move to their position.
    ASSERT_EQ(events.size(), 4u);  // move, down, move, up
    EXPECT_EQ(events[1].type, engine::PointerEventType::Down);
    EXPECT_EQ(events[1].position, glm::vec2(10, 20));
    EXPECT_EQ(events[3].type, engine::PointerEventType::Up);
    // The tap at 3.0 is still to come.
    EXPECT_FALSE(script->IsFinished());

    // A tap on a name that no UI object has sends nothing and says which name it was.
    engine::LogCapture log;
    script->Feed(input, 5.0, locate);
    // A tap whose target is missing still uses up its steps. Otherwise a script with one wrong
    // name would never finish.
    EXPECT_TRUE(script->IsFinished());
    EXPECT_EQ(located.back(), "Missing");
    input.Update();
    EXPECT_TRUE(input.PointerEvents().empty());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, R"(Input script: no UI object named "Missing" to tap)"));
}

TEST(InputScript, OnlyARegularFileIsReadAndAnythingElseIsRefusedAtOnce) {
    test::TempDir dir;
    const auto path = [&](const char* name) { return (dir.Path() / name).string(); };
    ASSERT_EQ(::mkfifo(path("fifo").c_str(), 0600), 0);  // nobody writes to it: reading would wait for ever
    std::filesystem::create_directory(path("folder"));
    // The closing bracket and brace are left out, so the text ends too early. Each of these
    // streams is a temporary, so its file is written out and closed at the end of its statement,
    // before Load opens it.
    std::ofstream(path("broken.json")) << R"({"events": [{"at": 1, "key": "space"})";
    // The brackets nest 20000 deep under an unknown key. The nesting has to be what is reported,
    // so the depth check comes before the script's own checks on keys.
    std::ofstream(path("deep.json")) << R"({"events": [], "x": )" << std::string(20000, '[') << std::string(20000, ']') << R"(, "y": 1})";
    // The JSON is fine and the second event is wrong, which shows that Load puts the file name in
    // front of the parser's message.
    std::ofstream(path("typo.json")) << R"({"events": [{"at": 1, "key": "space"}, {"at": 2, "key": "spcae"}]})";
    std::ofstream(path("good.json")) << R"({"events": [{"at": 1, "key": "space"}]})";
    struct Case {
        std::string file;
        std::string error;  // empty: it loads
    };
    const Case cases[] = {
        {path("fifo"), path("fifo") + " is not a regular file"},
        {"/dev/zero", "/dev/zero is not a regular file"},
        {path("folder"), path("folder") + " is a directory, not an input script"},
        {path("missing.json"), "cannot read " + path("missing.json") + ": No such file or directory"},
        {path("broken.json"), path("broken.json") + " is not valid JSON: [json.exception.parse_error.101]"},
        {path("deep.json"), path("deep.json") + " is nested deeper than 256 levels"},
        {path("typo.json"), path("typo.json") + R"(: event 1: no key named "spcae")"},
        {path("good.json"), ""},
    };
    for (const Case& c : cases) {
        std::string error;
        const auto script = InputScript::Load(c.file, error);
        // An empty expected error stands for success, so a script must come back exactly for those
        // rows.
        EXPECT_EQ(script.has_value(), c.error.empty()) << c.file;
        // Only the start is compared, because the JSON library adds its own details after the
        // exception id. For a row that loads, the expected text is empty and this comparison
        // passes whatever the error holds.
        EXPECT_EQ(error.substr(0, c.error.size()), c.error) << c.file;
    }
}

TEST(InputScript, ALongScriptLoadsInOrder) {
    // Written out of order at the end, so the one sort runs too. The time grows with the
    // length, a million events included (bench_InputScriptBench); here what is read is checked.
    std::string text = R"({"events": [)";
    constexpr int EVENTS = 100'000;
    // The loop writes one event fewer than EVENTS, and the last is added after it. Even numbers
    // hold a key down and odd ones tap, one millisecond apart, which the six decimals of
    // std::to_string keep exact.
    for (int i = 0; i < EVENTS - 1; ++i)
        text += i % 2 ? R"({"at": )" + std::to_string(i * 0.001) + R"(, "tap": [10, 20]},)"
                      : R"({"at": )" + std::to_string(i * 0.001) + R"(, "key": "w", "down": true},)";
    // This event is last in the text but belongs between the first two, at 0 and 0.001 s.
    text += R"({"at": 0.0005, "key": "space"}]})";
    std::string error;
    // The second argument is a name for the text, as no file is read here.
    const auto script = InputScript::FromText(text, "long.json", error);
    ASSERT_TRUE(script) << error;
    // The 50,000 keys with "down" give one step each. The 49,999 taps and the final key give two
    // each, so 50,000 + 99,998 + 2 = 150,000, which is 200,000 - 50,000.
    ASSERT_EQ(script->Steps().size(), 2u * EVENTS - EVENTS / 2);
    EXPECT_EQ(script->Steps()[1].key, "space");
    // Steps with equal times pass, because is_sorted objects only to a later step with a smaller
    // time.
    EXPECT_TRUE(std::is_sorted(script->Steps().begin(), script->Steps().end(),
                               [](const auto& a, const auto& b) { return a.at < b.at; }));
}
