// Field reading/writing state, errors and reference resolution.
#include "engine/assets/Fields.h"

#include "engine/core/Log.h"

namespace engine {

// Tracks where each value sits in its JSON so errors can name it, and puts off references by id
// until their targets can be looked up. Fields builds the path while Serialize runs and passes
// errors to the shared LoadContext, which logs or throws. ReadReference queues ids in that
// context, so ResolveReferences must run after objectsById is filled.
void LoadContext::AddError(const std::string& where, const std::string& problem) {
    std::string message = file + ": " + where + ": " + problem;
    if (onError == FieldErrors::Throw) throw LoadError(message);
    errors.push_back(std::move(message));
    Log::Error("{0}", errors.back());
}

void LoadContext::AddNote(const std::string& where, const std::string& problem) {
    Log::Warning("{0}: {1}: {2}", file, where, problem);
}

// Each assign callback writes through the address of the Handle it was made for, so the structs
// that were read must neither move nor be destroyed before this runs.
void LoadContext::ResolveReferences() {
    for (auto& ref : pendingRefs) {
        auto it = objectsById.find(ref.id);
        if (it == objectsById.end()) {
            AddError(ref.where, "dangling reference to id " + std::to_string(ref.id));
            continue;
        }
        if (!ref.assign(it->second)) AddError(ref.where, "id " + std::to_string(ref.id) + " has the wrong kind for this field");
    }
    pendingRefs.clear();
}

Fields Fields::Reader(const Json& object, LoadContext& context, std::string objectName, std::string owner) {
    Fields f;
    f.reading = true;
    f.source = &object;
    f.context = &context;
    f.objectName = std::move(objectName);
    f.owner = std::move(owner);
    return f;
}

Fields Fields::RecordReader(const Json& object, LoadContext& context) {
    Fields f = Reader(object, context, "", "");
    f.inObject = false;
    return f;
}

Fields Fields::Writer(Json& object, LoadContext& context) {
    Fields f;
    f.reading = false;
    f.target = &object;
    f.context = &context;
    return f;
}

Fields Fields::Nested(const Json& object) const {
    Fields f = Reader(object, *context, objectName, owner);
    f.inObject = inObject;
    // The path so far becomes the nested reader's prefix: inside item 2 of "items", a field
    // "count" is reported as "items[2].count".
    f.prefix = prefix.empty() ? currentField : prefix + "." + currentField;
    return f;
}

Fields Fields::NestedWriter(Json& object) const { return Writer(object, *context); }

std::string Fields::Where() const {
    std::string field = prefix;
    if (!currentField.empty()) field += (field.empty() ? "" : ".") + currentField;
    if (!owner.empty()) field = field.empty() ? owner : owner + "." + field;
    // Records and tables have no object: only the field is named.
    std::string where = inObject || field.empty() ? "object '" + objectName + "'" : "";
    if (!field.empty()) where += (where.empty() ? "field '" : ", field '") + field + "'";
    return where;
}

Fields::ItemScope::ItemScope(Fields& f, size_t index) : fields(f), saved(f.currentField) {
    // Appends to the name rather than replacing it, so lists within lists add up, as in
    // "grid[1][0]".
    f.currentField += "[" + std::to_string(index) + "]";
}

Fields::ItemScope::~ItemScope() { fields.currentField = saved; }

void Fields::Error(const std::string& problem) { context->AddError(Where(), problem); }

void Fields::Error(std::string_view field, const std::string& problem) {
    // Field has already restored currentField by the time a struct checks its values, so the name
    // is set again for this one error.
    FieldName current(*this, field);
    Error(problem);
}

void Fields::ReportUnknownKeys(std::initializer_list<std::string_view> allowed) {
    if (!reading || !source->is_object() || context->ignoreUnknownKeys) return;
    for (auto it = source->begin(); it != source->end(); ++it) {
        const std::string& key = it.key();
        // Field marks a key as used when it finds it, so this check is only meaningful after
        // Serialize has asked for its fields.
        if (used.count(key)) continue;
        bool ok = false;
        for (std::string_view a : allowed) ok = ok || a == key;
        if (ok) continue;
        FieldName current(*this, key);
        Error("unknown field");
    }
}

namespace detail {

Json WriteReference(const Object* object, Fields& f) {
    if (!object) return nullptr;
    auto& ids = f.Context().idsByObject;
    auto it = ids.find(object);
    // Targets inside the copied tree are written as a plain id, which the reader maps to the new
    // object instead of the source one.
    if (it != ids.end()) return it->second;
    // Outside the tree being copied: keep pointing at the same live object.
    return Json{{"$handle", {object->SlotIndex(), object->SlotGeneration()}}};
}

bool ReadReference(const Json& j, Fields& f, std::string& why, std::function<bool(Object*)> assign) {
    if (j.is_null()) {
        // The result is ignored because assign returns false for null, and an explicit null is
        // valid here.
        assign(nullptr);
        return true;
    }
    if (j.is_number_integer()) {
        // Where() is taken now, as the current field will have changed by the time the id is
        // resolved.
        f.Context().pendingRefs.push_back({j.get<int64_t>(), f.Where(), std::move(assign)});
        return true;
    }
    // A live object outside a copied tree: written by WriteReference, never by hand.
    if (j.is_object() && j.size() == 1 && j.contains("$handle")) {
        const Json& parts = j["$handle"];
        uint32_t index = 0;
        uint32_t generation = 0;
        std::string ignored;
        if (!parts.is_array() || parts.size() != 2 || !ReadWholeNumber(parts[0], index, ignored) ||
            !ReadWholeNumber(parts[1], generation, ignored)) {
            why = "expected {\"$handle\": [slot, generation]}";
            return false;
        }
        Object* o = ObjectRegistry::Resolve(index, generation);
        // A target that is gone or destroyed reads as null, without an error.
        assign(o && !o->IsDestroyed() ? o : nullptr);
        return true;
    }
    why = "expected an object or component id";
    return false;
}

}  // namespace detail
}  // namespace engine
