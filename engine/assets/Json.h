// The JSON type of every data file (key order is kept as written) and the one way data files
// are parsed: nesting is limited, so no file can exhaust the stack of the code that walks it.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {
using Json = nlohmann::ordered_json;

// Arrays and objects inside one another, counting the outermost as 1.
constexpr int MAX_JSON_DEPTH = 256;

// The parsed text, or none with the reason in error: not JSON (with the parser's position)
// or nested deeper than MAX_JSON_DEPTH.
std::optional<Json> ParseJson(std::string_view text, std::string& error);

// Whether a parsed value nests deeper than maxDepth (checked without recursion).
bool NestsDeeperThan(const Json& json, int maxDepth);
}  // namespace engine
