// The JSON type of every data file (key order is kept as written) and the one way JSON text is
// parsed in the game, the app and the tools: nesting is limited while the text is parsed, so
// no file can exhaust the stack, neither inside the JSON library nor in the code that walks
// the result.
#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {
using Json = nlohmann::ordered_json;

// Arrays and objects inside one another, counting the outermost as 1. A value nested exactly
// this deep parses.
constexpr int MAX_JSON_DEPTH = 256;

// The parsed text, or none with the reason in error, naming source (a file, or what the text
// is): "<source> is not valid JSON: <the parser's message and position>" or
// "<source> is nested deeper than 256 levels".
std::optional<Json> ParseJson(std::string_view text, std::string_view source, std::string& error);

// The same for readers that report by exception: throws JsonParseError with that reason.
struct JsonParseError : std::runtime_error {
    using std::runtime_error::runtime_error;
};
Json ParseJsonOrThrow(std::string_view text, std::string_view source);
}  // namespace engine
