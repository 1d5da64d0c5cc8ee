// The one JSON parse of the game and the tools: the nesting limit holds while the text is
// parsed (a value at the limit still parses), strings do not count as nesting, errors name the
// text's source, and the tree is the one the JSON library would build, key order included.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include "engine/core/Json.h"

namespace {

using engine::Json;
using engine::MAX_JSON_DEPTH;
using engine::ParseJson;

std::string Arrays(int depth) { return std::string(depth, '[') + std::string(depth, ']'); }

std::string Objects(int depth) {
    std::string text;
    for (int i = 0; i < depth - 1; ++i) text += "{\"k\":";
    text += "{}";
    return text + std::string(depth - 1, '}');
}

// A value nested depth levels inside the top object (which is level 1), then another key: the
// shape that once overflowed the stack inside the library.
std::string DeepThenKey(int depth) { return "{\"a\": " + Arrays(depth - 1) + ", \"b\": 1}"; }

TEST(JsonParse, NestingIsLimitedWhileParsingAndTheLimitItselfParses) {
    struct Case {
        const char* name;
        std::string text;
        bool parses;
    };
    const Case cases[] = {
        {"arrays at the limit", Arrays(MAX_JSON_DEPTH), true},
        {"arrays one past it", Arrays(MAX_JSON_DEPTH + 1), false},
        {"objects at the limit", Objects(MAX_JSON_DEPTH), true},
        {"objects one past it", Objects(MAX_JSON_DEPTH + 1), false},
        {"a value at the limit, then a key", DeepThenKey(MAX_JSON_DEPTH), true},
        {"3,000 deep, then a key", DeepThenKey(3000), false},
        {"20,000 deep, then a key", DeepThenKey(20000), false},
        {"1,000,000 deep, unclosed", std::string(1000000, '['), false},
        {"brackets inside strings", "[\"" + std::string(5000, '[') + "\", \"\\\"" + std::string(5000, '{') + "\"]", true},
    };
    for (const Case& c : cases) {
        std::string error;
        const std::optional<Json> json = ParseJson(c.text, "Test/Deep.json", error);
        EXPECT_EQ(json.has_value(), c.parses) << c.name;
        if (!c.parses) EXPECT_EQ(error, "Test/Deep.json is nested deeper than 256 levels") << c.name;
    }
}

TEST(JsonParse, TextThatIsNotJsonNamesItsSourceAndThePlace) {
    for (const char* text : {"{\"a\": ", "[1, 2,]", "{} trailing", "", "1e400", "{\"a\" 1}"}) {
        std::string error;
        EXPECT_FALSE(ParseJson(text, "Scenes/Bad.json", error)) << text;
        EXPECT_EQ(error.rfind("Scenes/Bad.json is not valid JSON: [json.exception.", 0), 0u) << error;
    }
    EXPECT_THROW(engine::ParseJsonOrThrow("[", "save data"), engine::JsonParseError);
    try {
        engine::ParseJsonOrThrow(Arrays(300), "save data");
        ADD_FAILURE() << "a text nested 300 deep parsed";
    } catch (const engine::JsonParseError& e) {
        EXPECT_STREQ(e.what(), "save data is nested deeper than 256 levels");
    }
}

TEST(JsonParse, BuildsTheLibrarysTreeWithKeyOrderAndRepeatedKeys) {
    // A repeated key keeps its first place and takes its last value, in small objects and in
    // large ones (which find their keys through an index).
    std::string wide = "{";
    for (int i = 0; i < 40; ++i) wide += "\"k" + std::to_string(i) + "\": " + std::to_string(i) + ", ";
    wide += "\"k3\": \"again\", \"k39\": [1, {\"z\": 1, \"a\": 2, \"z\": 3}]}";
    const char* texts[] = {
        R"({"z": 1, "a": {"y": [true, null, -2, 18446744073709551615, 1.5, "s\u00e9"], "b": {}}, "m": []})",
        R"({"a": 1, "b": 2, "a": 3})",
        "  [ ]  ",
        "\"top\"",
        "-0.0",
    };
    std::vector<std::string> all(std::begin(texts), std::end(texts));
    all.push_back(wide);
    for (const std::string& text : all) {
        std::string error;
        const std::optional<Json> json = ParseJson(text, "t", error);
        ASSERT_TRUE(json) << error;
        EXPECT_EQ(json->dump(), Json::parse(text).dump()) << text;
    }
    std::string error;
    EXPECT_EQ(ParseJson(wide, "t", error)->at("k3"), "again");
}

TEST(JsonParse, AnObjectOfManyKeysParsesInOnePass) {
    // 200,000 keys: the library's own builder compares each key with all before it (hours
    // under a sanitizer); the index keeps this a fraction of a second.
    std::string text = "{";
    for (int i = 0; i < 200000; ++i) text += "\"key" + std::to_string(i) + "\":" + std::to_string(i) + ",";
    text += "\"key7\":-7}";
    std::string error;
    const std::optional<Json> json = ParseJson(text, "t", error);
    ASSERT_TRUE(json) << error;
    EXPECT_EQ(json->size(), 200000u);
    EXPECT_EQ(json->at("key7"), -7);
    EXPECT_EQ(json->begin().key(), "key0");
    EXPECT_EQ(std::prev(json->end()).key(), "key199999");
}

TEST(JsonParse, EveryShippedDataFileParsesToTheLibrarysTree) {
    int files = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(RAILWALK_DEFAULT_ASSET_DIR)) {
        if (!entry.is_regular_file() || entry.path().extension() != ".json") continue;
        std::ifstream in(entry.path(), std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        std::string error;
        const std::optional<Json> json = ParseJson(text.str(), entry.path().string(), error);
        ASSERT_TRUE(json) << error;
        EXPECT_EQ(json->dump(), Json::parse(text.str()).dump()) << entry.path();
        ++files;
    }
    EXPECT_GT(files, 100);
}

}  // namespace
