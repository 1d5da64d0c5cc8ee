// Parsing JSON text with a nesting limit that holds while the text is parsed, in time linear in
// the text.
//
// The library's own tree builder is not used, for two reasons. An object with ordered keys
// looks each new key up among the keys before it (an object of n keys takes n * n / 2
// comparisons: a 1 MB object of 100,000 keys takes seconds), and it copies its earlier values
// whenever it grows, a copy that recurses once per level, so a deep value followed by another
// key overflows the stack inside the library. The builder below reads the library's parse
// events instead: it stops at the first array or object that opens too deep, keeps a hash
// index of the keys of large objects, and moves every finished value into its parent once.
#include "engine/core/Json.h"

#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

namespace engine {

namespace {

// Objects with more keys than this find repeated keys through a hash index.
constexpr std::size_t LINEAR_KEY_SEARCH = 16;

class TreeBuilder {
public:
    using string_t = Json::string_t;

    // One array or object being read, its members kept apart until it closes.
    struct Open {
        bool isObject = false;
        std::vector<Json> items;                                 // an array's values
        std::vector<std::pair<string_t, Json>> members;          // an object's, in file order
        std::unordered_map<string_t, std::size_t> index;         // member by key, once large
        string_t key;                                            // the key whose value comes next
    };

    bool null() { return Add(Json(nullptr)); }
    bool boolean(bool value) { return Add(Json(value)); }
    bool number_integer(Json::number_integer_t value) { return Add(Json(value)); }
    bool number_unsigned(Json::number_unsigned_t value) { return Add(Json(value)); }
    bool number_float(Json::number_float_t value, const string_t& /*text*/) { return Add(Json(value)); }
    bool string(string_t& value) { return Add(Json(std::move(value))); }
    bool binary(Json::binary_t& value) { return Add(Json::binary(value)); }  // never in JSON text

    bool start_object(std::size_t /*size*/) { return Start(true); }
    bool start_array(std::size_t /*size*/) { return Start(false); }
    bool key(string_t& name) {
        open.back().key = std::move(name);
        return true;
    }
    bool end_object() { return End(); }
    bool end_array() { return End(); }

    bool parse_error(std::size_t /*position*/, const std::string& /*token*/, const Json::exception& failure) {
        syntaxError = failure.what();
        return false;
    }

    Json result;
    bool tooDeep = false;
    std::string syntaxError;

private:
    bool Start(bool isObject) {
        // open.size() arrays and objects enclose this one, which is level open.size() + 1.
        if (open.size() >= static_cast<std::size_t>(MAX_JSON_DEPTH)) {
            tooDeep = true;
            return false;
        }
        open.emplace_back();
        open.back().isObject = isObject;
        return true;
    }

    bool End() {
        Open done = std::move(open.back());
        open.pop_back();
        Json value = done.isObject ? Json::object() : Json::array();
        if (done.isObject) {
            // Sized once, so no value is copied when the object grows.
            Json::object_t::Container& members = value.get_ref<Json::object_t&>();
            members.reserve(done.members.size());
            for (auto& [name, member] : done.members) members.emplace_back(std::move(name), std::move(member));
        } else {
            value.get_ref<Json::array_t&>() = std::move(done.items);
        }
        return Add(std::move(value));
    }

    bool Add(Json value) {
        if (open.empty()) {
            result = std::move(value);
            return true;
        }
        Open& parent = open.back();
        if (!parent.isObject) {
            parent.items.push_back(std::move(value));
            return true;
        }
        // A repeated key keeps its first place and takes the last value, as the library does.
        if (std::optional<std::size_t> at = Find(parent)) {
            parent.members[*at].second = std::move(value);
            return true;
        }
        if (!parent.index.empty() || parent.members.size() >= LINEAR_KEY_SEARCH) {
            if (parent.index.empty())
                for (std::size_t i = 0; i < parent.members.size(); ++i) parent.index.emplace(parent.members[i].first, i);
            parent.index.emplace(parent.key, parent.members.size());
        }
        parent.members.emplace_back(std::move(parent.key), std::move(value));
        return true;
    }

    // The place of the parent's pending key among its members, if it has been read before.
    static std::optional<std::size_t> Find(const Open& parent) {
        if (!parent.index.empty()) {
            auto it = parent.index.find(parent.key);
            if (it == parent.index.end()) return std::nullopt;
            return it->second;
        }
        for (std::size_t i = 0; i < parent.members.size(); ++i)
            if (parent.members[i].first == parent.key) return i;
        return std::nullopt;
    }

    // Growing this moves the open values, never copies them.
    static_assert(std::is_nothrow_move_constructible_v<Open>);
    std::vector<Open> open;
};

}  // namespace

std::optional<Json> ParseJson(std::string_view text, std::string_view source, std::string& error) {
    TreeBuilder builder;
    if (Json::sax_parse(text, &builder)) return std::move(builder.result);
    if (builder.tooDeep) error = std::string(source) + " is nested deeper than " + std::to_string(MAX_JSON_DEPTH) + " levels";
    else error = std::string(source) + " is not valid JSON: " + builder.syntaxError;
    return std::nullopt;
}

Json ParseJsonOrThrow(std::string_view text, std::string_view source) {
    std::string error;
    std::optional<Json> json = ParseJson(text, source, error);
    if (!json) throw JsonParseError(error);
    return std::move(*json);
}

}  // namespace engine
