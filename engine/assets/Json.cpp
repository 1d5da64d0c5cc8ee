// Parsing data files with a nesting limit.
#include "engine/assets/Json.h"

#include <utility>
#include <vector>

namespace engine {

bool NestsDeeperThan(const Json& json, int maxDepth) {
    std::vector<std::pair<const Json*, int>> stack{{&json, 1}};
    while (!stack.empty()) {
        auto [value, depth] = stack.back();
        stack.pop_back();
        if (!value->is_structured()) continue;
        if (depth > maxDepth) return true;
        for (const Json& item : *value) stack.emplace_back(&item, depth + 1);
    }
    return false;
}

std::optional<Json> ParseJson(std::string_view text, std::string& error) {
    // The parser itself is iterative, and so is the destruction of what it built; only the
    // code that walks the result afterwards recurses, hence the check before anyone does.
    Json json;
    try {
        json = Json::parse(text);
    } catch (const Json::exception& e) {
        error = std::string("not valid JSON: ") + e.what();
        return std::nullopt;
    }
    if (NestsDeeperThan(json, MAX_JSON_DEPTH)) {
        error = "nested deeper than " + std::to_string(MAX_JSON_DEPTH) + " levels";
        return std::nullopt;
    }
    return json;
}

}  // namespace engine
