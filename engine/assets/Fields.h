// Fields: reads a component's (or a tuning struct's) fields from its JSON object, or writes
// them into one. A missing key keeps the default; an unknown key or a wrong type is a load
// error naming the file, the object and the field. References to objects and components are
// local ids in the file, resolved once the whole tree is built.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include <glm/glm.hpp>

#include "engine/assets/Json.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"

namespace engine {

// State shared by all Fields of one load or copy: errors, ids and references to resolve.
struct LoadContext {
    std::string file;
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

    void AddError(const std::string& where, const std::string& problem);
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

    // Reports keys that were never asked for, except the listed ones.
    void ReportUnknownKeys(std::initializer_list<std::string_view> allowed = {});
    void Error(const std::string& problem);

    // A nested reader or writer for a struct field, in the same context.
    Fields Nested(const Json& object) const;
    Fields NestedWriter(Json& object) const;
    std::string Where() const;

private:
    struct FieldName {
        FieldName(Fields& f, std::string_view name) : fields(f), saved(f.currentField) {
            f.currentField = saved.empty() ? std::string(name) : saved + "." + std::string(name);
        }
        ~FieldName() { fields.currentField = saved; }
        Fields& fields;
        std::string saved;
    };

    bool reading = true;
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

template <typename T>
    requires(std::is_integral_v<T> && !std::is_same_v<T, bool>)
struct FieldCodec<T> {
    static bool Read(const Json& j, T& v, Fields&, std::string& why) {
        if (!j.is_number_integer()) return why = "expected a whole number", false;
        v = j.get<T>();
        return true;
    }
    static Json Write(const T& v, Fields&) { return v; }
};

template <typename T>
    requires std::is_floating_point_v<T>
struct FieldCodec<T> {
    static bool Read(const Json& j, T& v, Fields&, std::string& why) {
        if (!j.is_number()) return why = "expected a number", false;
        v = j.get<T>();
        return true;
    }
    static Json Write(const T& v, Fields&) { return v; }
};

template <typename T>
    requires std::is_enum_v<T>
struct FieldCodec<T> {
    static bool Read(const Json& j, T& v, Fields&, std::string& why) {
        if (!j.is_number_integer()) return why = "expected a whole number (enumeration)", false;
        v = static_cast<T>(j.get<std::underlying_type_t<T>>());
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

template <typename T>
struct FieldCodec<std::vector<T>> {
    static bool Read(const Json& j, std::vector<T>& v, Fields& f, std::string& why) {
        if (!j.is_array()) return why = "expected an array", false;
        // Items are read in place: references resolved later point into this storage.
        v.clear();
        v.resize(j.size());
        for (size_t i = 0; i < j.size(); ++i) {
            std::string inner;
            if (!FieldCodec<T>::Read(j[i], v[i], f, inner)) return why = "item " + std::to_string(i) + ": " + inner, false;
        }
        return true;
    }
    static Json Write(const std::vector<T>& v, Fields& f) {
        Json out = Json::array();
        for (const T& item : v) out.push_back(FieldCodec<T>::Write(item, f));
        return out;
    }
};

template <SerializableStruct T>
struct FieldCodec<T> {
    static bool Read(const Json& j, T& v, Fields& f, std::string& why) {
        if (!j.is_object()) return why = "expected an object", false;
        Fields nested = f.Nested(j);
        v.Serialize(nested);
        nested.ReportUnknownKeys();
        return true;
    }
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

}  // namespace engine
