// Fields: reads a component's, tuning struct's or record's fields from its JSON object, or
// writes them into one. A missing key keeps the default; an unknown key, a wrong type or a
// number outside the field's type is a load error naming the file, the object and the field.
// Scenes and prefabs log such errors and go on; saved records and tables throw LoadError.
// References to objects and components are local ids in the file, resolved once the whole
// tree is built.
#pragma once

#include <cmath>
#include <deque>
#include <functional>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Json.h"

namespace engine {

// What a reader does with a bad field.
enum class FieldErrors {
    LogAndDefault,  // log the error, keep the field's default, read on (scenes, prefabs)
    Throw,          // throw LoadError at the first one (saved records, tables)
};

// A bad field under FieldErrors::Throw; the message names the file and the field.
class LoadError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// State shared by all Fields of one load or copy: errors, ids and references to resolve.
struct LoadContext {
    std::string file;
    FieldErrors onError = FieldErrors::LogAndDefault;
    bool ignoreUnknownKeys = false;  // saved records skip keys they do not have
    std::vector<std::string> errors;
    std::unordered_map<int64_t, Object*> objectsById;
    struct PendingRef {
        int64_t id;
        std::string where;
        std::function<bool(Object*)> assign;  // false when the target has the wrong kind
    };
    std::vector<PendingRef> pendingRefs;
    // Writing: ids given to the objects of the tree being copied.
    std::unordered_map<const Object*, int64_t> idsByObject;

    // Logs and records the error, or throws LoadError under FieldErrors::Throw.
    void AddError(const std::string& where, const std::string& problem);
    // A value that was read but replaced by the field's default: a warning, never thrown.
    void AddNote(const std::string& where, const std::string& problem);
    // Assigns every pending reference; a dangling one is an error and stays null.
    void ResolveReferences();
};

class Fields;

template <typename T>
concept SerializableStruct = requires(T& t, Fields& f) { t.Serialize(f); };

template <typename T>
struct FieldCodec;  // Read(const Json&, T&, Fields&, std::string& why) / Write(const T&, Fields&)

class Fields {
public:
    // objectName and owner name the place in errors: "file: object 'Player', field 'Mover.speed'".
    static Fields Reader(const Json& object, LoadContext& context, std::string objectName, std::string owner);
    // A reader for a record or table of a file of its own: errors name only the field.
    static Fields RecordReader(const Json& object, LoadContext& context);
    static Fields Writer(Json& object, LoadContext& context);

    bool IsReading() const { return reading; }
    LoadContext& Context() { return *context; }

    template <typename T>
    void Field(std::string_view name, T& value) {
        if (reading) {
            if (!source->is_object()) return;
            auto it = source->find(name);
            if (it == source->end()) return;
            used.insert(std::string(name));
            std::string why;
            FieldName current(*this, name);
            if (!FieldCodec<T>::Read(*it, value, *this, why)) Error(why);
        } else {
            FieldName current(*this, name);
            (*target)[std::string(name)] = FieldCodec<T>::Write(value, *this);
        }
    }

    // Field, then a value for which valid(value) is false is noted and replaced by the
    // field's value before reading. `expected` says what is valid ("0 to 3").
    template <typename T, typename Valid>
    void FieldWithin(std::string_view name, T& value, Valid valid, std::string_view expected) {
        const T before = value;
        Field(name, value);
        if (!reading || valid(value)) return;
        FieldName current(*this, name);
        context->AddNote(Where(), Describe(value) + " is outside " + std::string(expected) + "; read as " + Describe(before));
        value = before;
    }

    // Reports keys that were never asked for, except the listed ones (none when the
    // context ignores unknown keys).
    void ReportUnknownKeys(std::initializer_list<std::string_view> allowed = {});
    void Error(const std::string& problem);
    // An error about a field read earlier (a value its struct does not accept).
    void Error(std::string_view field, const std::string& problem);

    // While it lives, the current field is the item `index` of the current list field, so
    // errors inside the item name it as "list[index]".
    class ItemScope {
    public:
        ItemScope(Fields& f, size_t index);
        ~ItemScope();
        ItemScope(const ItemScope&) = delete;
        ItemScope& operator=(const ItemScope&) = delete;

    private:
        Fields& fields;
        std::string saved;
    };

    // A nested reader or writer for a struct field, in the same context.
    Fields Nested(const Json& object) const;
    Fields NestedWriter(Json& object) const;
    std::string Where() const;

private:
    template <typename T>
    static std::string Describe(const T& value) {
        if constexpr (std::is_enum_v<T>) return std::to_string(static_cast<std::underlying_type_t<T>>(value));
        else if constexpr (std::is_floating_point_v<T>) return std::isfinite(value) ? Json(value).dump() : "a non-finite number";
        else return Json(value).dump();
    }

    struct FieldName {
        FieldName(Fields& f, std::string_view name) : fields(f), saved(f.currentField) {
            f.currentField = saved.empty() ? std::string(name) : saved + "." + std::string(name);
        }
        ~FieldName() { fields.currentField = saved; }
        Fields& fields;
        std::string saved;
    };

    bool reading = true;
    bool inObject = true;  // errors name the object (false for records)
    const Json* source = nullptr;
    Json* target = nullptr;
    LoadContext* context = nullptr;
    std::string objectName;
    std::string owner;
    std::string prefix;
    std::string currentField;
    std::unordered_set<std::string> used;
};

// ---- codecs ---------------------------------------------------------------------------

template <>
struct FieldCodec<bool> {
    static bool Read(const Json& j, bool& v, Fields&, std::string& why) {
        if (!j.is_boolean()) return why = "expected true or false", false;
        v = j.get<bool>();
        return true;
    }
    static Json Write(const bool& v, Fields&) { return v; }
};

namespace detail {
// A JSON whole number that fits T; why says what was wrong otherwise.
template <typename T>
bool ReadWholeNumber(const Json& j, T& v, std::string& why) {
    if (!j.is_number_integer()) return why = "expected a whole number", false;
    using Limits = std::numeric_limits<T>;
    const auto outOfRange = [&why] {
        why = "expected a whole number from " + std::to_string(Limits::min()) + " to " + std::to_string(Limits::max());
        return false;
    };
    if (j.is_number_unsigned()) {
        const auto n = j.get<uint64_t>();
        if (n > static_cast<uint64_t>(Limits::max())) return outOfRange();
        v = static_cast<T>(n);
        return true;
    }
    const auto n = j.get<int64_t>();
    if (n < 0 && !Limits::is_signed) return outOfRange();
    if constexpr (Limits::is_signed) {
        if (n < static_cast<int64_t>(Limits::min()) || n > static_cast<int64_t>(Limits::max())) return outOfRange();
    } else {
        if (static_cast<uint64_t>(n) > static_cast<uint64_t>(Limits::max())) return outOfRange();
    }
    v = static_cast<T>(n);
    return true;
}
}  // namespace detail

template <typename T>
    requires(std::is_integral_v<T> && !std::is_same_v<T, bool>)
struct FieldCodec<T> {
    static bool Read(const Json& j, T& v, Fields&, std::string& why) { return detail::ReadWholeNumber(j, v, why); }
    static Json Write(const T& v, Fields&) { return v; }
};

// Any JSON number; one beyond the type's range reads as an infinity, which fields that
// must be finite reject with FieldWithin. JSON has no non-finite numbers, so they are
// written as 0 (a null would make the whole file unreadable).
template <typename T>
    requires std::is_floating_point_v<T>
struct FieldCodec<T> {
    static bool Read(const Json& j, T& v, Fields&, std::string& why) {
        if (!j.is_number()) return why = "expected a number", false;
        v = j.get<T>();
        return true;
    }
    static Json Write(const T& v, Fields&) { return std::isfinite(v) ? v : T(0); }
};

// The underlying whole number; whether it names a value of the enumeration is the
// reading struct's business.
template <typename T>
    requires std::is_enum_v<T>
struct FieldCodec<T> {
    static bool Read(const Json& j, T& v, Fields&, std::string& why) {
        std::underlying_type_t<T> raw{};
        if (!detail::ReadWholeNumber(j, raw, why)) return why += " (enumeration)", false;
        v = static_cast<T>(raw);
        return true;
    }
    static Json Write(const T& v, Fields&) { return static_cast<std::underlying_type_t<T>>(v); }
};

template <>
struct FieldCodec<std::string> {
    static bool Read(const Json& j, std::string& v, Fields&, std::string& why) {
        if (!j.is_string()) return why = "expected a string", false;
        v = j.get<std::string>();
        return true;
    }
    static Json Write(const std::string& v, Fields&) { return v; }
};

// null stands for none.
template <>
struct FieldCodec<std::optional<std::string>> {
    static bool Read(const Json& j, std::optional<std::string>& v, Fields&, std::string& why) {
        if (j.is_null()) return v.reset(), true;
        if (!j.is_string()) return why = "expected a string or null", false;
        v = j.get<std::string>();
        return true;
    }
    static Json Write(const std::optional<std::string>& v, Fields&) { return v ? Json(*v) : Json(nullptr); }
};

template <glm::length_t N>
struct FieldCodec<glm::vec<N, float, glm::defaultp>> {
    using V = glm::vec<N, float, glm::defaultp>;
    static bool Read(const Json& j, V& v, Fields&, std::string& why) {
        if (!j.is_array() || j.size() != static_cast<size_t>(N)) return why = "expected an array of " + std::to_string(N) + " numbers", false;
        for (glm::length_t i = 0; i < N; ++i) {
            if (!j[static_cast<size_t>(i)].is_number()) return why = "expected an array of " + std::to_string(N) + " numbers", false;
            v[i] = j[static_cast<size_t>(i)].template get<float>();
        }
        return true;
    }
    static Json Write(const V& v, Fields&) {
        Json out = Json::array();
        for (glm::length_t i = 0; i < N; ++i) out.push_back(v[i]);
        return out;
    }
};

// Lists: std::vector and std::deque. Every item starts from its default.
template <typename Sequence>
struct SequenceCodec {
    using T = typename Sequence::value_type;
    static bool Read(const Json& j, Sequence& v, Fields& f, std::string& why) {
        if (!j.is_array()) return why = "expected an array", false;
        // Items are read in place: references resolved later point into this storage.
        v.clear();
        v.resize(j.size());
        for (size_t i = 0; i < j.size(); ++i) {
            std::string inner;
            Fields::ItemScope item(f, i);
            if (!FieldCodec<T>::Read(j[i], v[i], f, inner)) return why = "item " + std::to_string(i) + ": " + inner, false;
        }
        return true;
    }
    static Json Write(const Sequence& v, Fields& f) {
        Json out = Json::array();
        for (const T& item : v) out.push_back(FieldCodec<T>::Write(item, f));
        return out;
    }
};
template <typename T>
struct FieldCodec<std::vector<T>> : SequenceCodec<std::vector<T>> {};
template <typename T>
struct FieldCodec<std::deque<T>> : SequenceCodec<std::deque<T>> {};

template <SerializableStruct T>
struct FieldCodec<T> {
    static bool Read(const Json& j, T& v, Fields& f, std::string& why) {
        if (!j.is_object()) return why = "expected an object", false;
        Fields nested = f.Nested(j);
        v.Serialize(nested);
        nested.ReportUnknownKeys();
        return true;
    }
    // Serialize does not change the struct while writing.
    static Json Write(T& v, Fields& f) {
        Json out = Json::object();
        Fields nested = f.NestedWriter(out);
        v.Serialize(nested);
        return out;
    }
    static Json Write(const T& v, Fields& f) { return Write(const_cast<T&>(v), f); }
};

namespace detail {
template <typename T>
T* CastReference(Object* object) {
    if (!object) return nullptr;
    if (T* direct = dynamic_cast<T*>(object)) return direct;
    if constexpr (std::is_same_v<T, GameObject>) {
        if (auto* c = dynamic_cast<Component*>(object)) return &c->GetGameObject();
    } else {
        if (auto* go = dynamic_cast<GameObject*>(object)) return go->GetComponent<T>();
    }
    return nullptr;
}
Json WriteReference(const Object* object, Fields& f);
bool ReadReference(const Json& j, Fields& f, std::string& why, std::function<bool(Object*)> assign);
}  // namespace detail

template <typename T>
struct FieldCodec<Handle<T>> {
    static bool Read(const Json& j, Handle<T>& v, Fields& f, std::string& why) {
        Handle<T>* slot = &v;
        return detail::ReadReference(j, f, why, [slot](Object* o) {
            T* t = detail::CastReference<T>(o);
            *slot = Handle<T>(t);
            return t != nullptr;
        });
    }
    static Json Write(const Handle<T>& v, Fields& f) { return detail::WriteReference(v.Get(), f); }
};

// Saved records and tables: a struct with Serialize read from or written to a JSON object of
// its own. `what` names it in errors ("PlayerData", "MasterData/MasterStage").
enum class UnknownKeys { Ignore, Reject };

// Throws LoadError at the first bad field (or unknown key, unless ignored).
template <SerializableStruct T>
void ReadStrictly(const Json& json, T& value, std::string_view what, UnknownKeys unknown) {
    LoadContext context;
    context.file = std::string(what);
    context.onError = FieldErrors::Throw;
    context.ignoreUnknownKeys = unknown == UnknownKeys::Ignore;
    if (!json.is_object()) throw LoadError(context.file + ": expected a JSON object");
    Fields fields = Fields::RecordReader(json, context);
    value.Serialize(fields);
    fields.ReportUnknownKeys();
}

// The JSON object of a struct, keys in the order Serialize names them.
template <SerializableStruct T>
Json WriteFields(const T& value) {
    Json out = Json::object();
    LoadContext context;
    Fields fields = Fields::Writer(out, context);
    const_cast<T&>(value).Serialize(fields);  // writing leaves the struct as it is
    return out;
}

}  // namespace engine
