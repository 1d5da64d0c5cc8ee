// Shape checks shared by the save records and the master rows.
#include "game/core/JsonFields.h"

namespace game::JsonFields {

// Turns shape errors in JSON records into std::runtime_error, with messages that name the record
// or field concerned.
void RequireObject(const Json& j, std::string_view what) {
    if (!j.is_object()) throw std::runtime_error(std::string(what) + " is not a JSON object");
}

void RejectUnknownKeys(const Json& object, std::initializer_list<std::string_view> known, std::string_view what) {
    // Stops at the first unknown key in document order, which ordered_json preserves.
    for (const auto& [key, value] : object.items()) {
        bool found = false;
        for (std::string_view k : known) found = found || k == key;
        if (!found) throw std::runtime_error(std::string(what) + ": unknown field \"" + key + "\"");
    }
}

// Has to throw on every path: callers convert the value straight after their check.
void FailField(std::string_view key, std::string_view expected) {
    throw std::runtime_error("field \"" + std::string(key) + "\": expected " + std::string(expected));
}

}  // namespace game::JsonFields
