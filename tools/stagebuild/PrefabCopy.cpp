// Copying prefab trees with fresh ids. A reference field accepts null while a number field
// refuses it, and the engine's own reader tells the two apart: each whole number in a
// component that equals one of the prefab's ids is tried as null, and it is a reference when
// the component reads that without a new error and the untouched entry asked for that id.
#include "tools/stagebuild/PrefabCopy.h"

#include <algorithm>
#include <map>
#include <set>
#include <vector>

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "tools/stagebuild/StageError.h"

namespace stagebuild {

namespace {

void CollectIds(const Json& node, std::set<int64_t>& ids) {
    auto take = [&ids](const Json& j) {
        if (j.is_object() && j.contains("id") && j["id"].is_number_integer()) ids.insert(j["id"].get<int64_t>());
    };
    take(node);
    for (const char* key : {"transform", "rectTransform"})
        if (node.contains(key)) take(node[key]);
    if (node.contains("components") && node["components"].is_array())
        for (const Json& c : node["components"]) take(c);
    if (node.contains("children") && node["children"].is_array())
        for (const Json& child : node["children"]) CollectIds(child, ids);
}

void IntegerLeaves(const Json& j, const Json::json_pointer& at, const std::set<int64_t>& ids,
                   std::vector<Json::json_pointer>& out) {
    if (j.is_number_integer()) {
        if (ids.count(j.get<int64_t>())) out.push_back(at);
    } else if (j.is_array()) {
        for (size_t i = 0; i < j.size(); ++i) IntegerLeaves(j[i], at / i, ids, out);
    } else if (j.is_object()) {
        for (auto it = j.begin(); it != j.end(); ++it) IntegerLeaves(it.value(), at / it.key(), ids, out);
    }
}

// Reads one component entry the way a scene load does; returns the error count and the ids
// it asked to resolve.
size_t ReadEntry(const std::string& type, const Json& entry, std::vector<int64_t>* asked) {
    auto component = engine::ComponentRegistry::Instance().Create(type);
    engine::GameObject scratch("PrefabCopy");
    engine::Component* raw = scratch.AddComponent(std::move(component));
    engine::LoadContext context;
    context.file = "prefab copy";
    engine::Fields fields = engine::Fields::Reader(entry, context, scratch.name, type);
    raw->Serialize(fields);
    if (asked)
        for (const auto& ref : context.pendingRefs) asked->push_back(ref.id);
    return context.errors.size();
}

std::vector<Json::json_pointer> ReferenceLeaves(const Json& entry, const std::set<int64_t>& ids,
                                                const std::string& file) {
    const std::string type = entry.value("type", std::string());
    if (!engine::ComponentRegistry::Instance().Has(type))
        throw StageError(file + ": component type '" + type + "' is not registered, so its references cannot be copied");
    std::vector<Json::json_pointer> candidates;
    for (auto it = entry.begin(); it != entry.end(); ++it)
        if (it.key() != "type" && it.key() != "id" && it.key() != "enabled")
            IntegerLeaves(it.value(), Json::json_pointer("/" + it.key()), ids, candidates);
    if (candidates.empty()) return {};
    std::vector<int64_t> asked;
    const size_t baseline = ReadEntry(type, entry, &asked);
    std::vector<Json::json_pointer> references;
    for (const auto& leaf : candidates) {
        Json tried = entry;
        const int64_t value = tried[leaf].get<int64_t>();
        tried[leaf] = nullptr;
        bool wasAsked = std::find(asked.begin(), asked.end(), value) != asked.end();
        if (wasAsked && ReadEntry(type, tried, nullptr) == baseline) references.push_back(leaf);
    }
    return references;
}

void Renumber(Json& node, const std::map<int64_t, int64_t>& fresh, const std::set<int64_t>& ids,
              const std::string& file) {
    auto renumber = [&fresh](Json& j) {
        if (j.is_object() && j.contains("id") && j["id"].is_number_integer()) j["id"] = fresh.at(j["id"].get<int64_t>());
    };
    renumber(node);
    for (const char* key : {"transform", "rectTransform"})
        if (node.contains(key)) renumber(node[key]);
    if (node.contains("components") && node["components"].is_array())
        for (Json& c : node["components"]) {
            for (const auto& leaf : ReferenceLeaves(c, ids, file)) c[leaf] = fresh.at(c[leaf].get<int64_t>());
            renumber(c);
        }
    if (node.contains("children") && node["children"].is_array())
        for (Json& child : node["children"]) Renumber(child, fresh, ids, file);
}

}  // namespace

Json CopyPrefab(const Json& root, const std::string& file, IdAllocator& ids) {
    if (!root.is_object()) throw StageError(file + ": a prefab file holds one object node");
    std::set<int64_t> old;
    CollectIds(root, old);
    std::map<int64_t, int64_t> fresh;
    for (int64_t id : old) fresh[id] = ids.Next();
    Json copy = root;
    const bool logging = engine::Log::IsEnabled();
    engine::Log::SetEnabled(false);  // the tries above read nulls on purpose
    try {
        Renumber(copy, fresh, old, file);
    } catch (...) {
        engine::Log::SetEnabled(logging);
        throw;
    }
    engine::Log::SetEnabled(logging);
    if (!copy.contains("id")) copy["id"] = ids.Next();
    return copy;
}

}  // namespace stagebuild
