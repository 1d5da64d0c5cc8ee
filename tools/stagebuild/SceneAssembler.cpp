// Resolving "@" references across a generated scene, and writing the file.
#include "tools/stagebuild/SceneAssembler.h"

#include <map>

#include "tools/stagebuild/StageError.h"
#include "tools/stagebuild/TemplateLibrary.h"

namespace stagebuild {

namespace {

// Replaces the "@" strings inside components with object ids and writes the finished scene as
// indented JSON. MarkElement tags a node with its name and kind; Finish then indexes the tagged
// nodes of all roots, resolves each component against that index and strips the directives.
// Indexing is complete before resolving starts, so a reference may point to an element in a later
// root. WriteSceneText is a separate step that works on any JSON value.
struct ElementInfo {
    int64_t id = 0;
    std::map<std::string, std::vector<int64_t>> labels;
};

// elements maps a unique name to its ids; kinds lists the ids of each kind in the order the tree
// is walked.
struct Index {
    std::map<std::string, ElementInfo> elements;
    std::map<std::string, std::vector<int64_t>> kinds;
};

// Walks the whole subtree, the element's own node included, so a label may gather several ids.
// Labels below a nested element count for the outer element as well. A labelled node must already
// have an id.
void CollectLabels(const Json& node, std::map<std::string, std::vector<int64_t>>& labels) {
    if (node.contains("$label") && node["$label"].is_string())
        labels[node["$label"].get<std::string>()].push_back(node["id"].get<int64_t>());
    if (node.contains("children"))
        for (const Json& child : node["children"]) CollectLabels(child, labels);
}

void BuildIndex(const Json& node, Index& index) {
    if (node.contains("$element")) {
        const std::string name = node["$element"].get<std::string>();
        // Names must be unique over all roots, since a reference gives nothing but the name.
        if (index.elements.count(name)) throw StageError("two stage elements are named " + name);
        ElementInfo& info = index.elements[name];
        info.id = node["id"].get<int64_t>();
        CollectLabels(node, info.labels);
        index.kinds[node.value("$kind", std::string())].push_back(info.id);
    }
    if (node.contains("children"))
        for (const Json& child : node["children"]) BuildIndex(child, index);
}

// One "@" reference: a single id, null, or (isList) a list of ids.
Json Lookup(const std::string& text, const Index& index, bool& isList, const std::string& where) {
    isList = false;
    // "@all:gate" lists the ids of every element of kind gate. An unknown kind gives an empty
    // list, not an error.
    if (text.rfind("@all:", 0) == 0) {
        isList = true;
        auto it = index.kinds.find(text.substr(5));
        return it == index.kinds.end() ? Json::array() : Json(it->second);
    }
    std::string rest = text.substr(1);
    // The ? is taken off before the label is split, so it goes last, as in "@Door#handle?". It
    // excuses only a missing element; a missing label on an existing element still throws.
    const bool optional = !rest.empty() && rest.back() == '?';
    if (optional) rest.pop_back();
    std::string label;
    if (size_t hash = rest.find('#'); hash != std::string::npos) {
        label = rest.substr(hash + 1);
        rest = rest.substr(0, hash);
    }
    auto element = index.elements.find(rest);
    if (element == index.elements.end()) {
        if (optional) return nullptr;
        throw StageError(where + ": \"" + text + "\": the stage has no element named " + rest);
    }
    if (label.empty()) return element->second.id;
    // A trailing * asks for every object with the label, and none is allowed: "@Door#handle*" may
    // give an empty list. Without it exactly one object must match.
    isList = label.back() == '*';
    if (isList) label.pop_back();
    auto found = element->second.labels.find(label);
    std::vector<int64_t> ids = found == element->second.labels.end() ? std::vector<int64_t>{} : found->second;
    if (isList) return Json(ids);
    if (ids.size() != 1)
        throw StageError(where + ": \"" + text + "\" names " + std::to_string(ids.size()) + " objects; it must name one");
    return ids[0];
}

void Resolve(Json& value, const Index& index, const std::string& where) {
    if (value.is_object()) {
        for (auto it = value.begin(); it != value.end(); ++it) Resolve(it.value(), index, where);
    } else if (value.is_array()) {
        // The array is rebuilt because one entry can become several: with gates 11 and 12,
        // ["@all:gate", 5] becomes [11, 12, 5]. A single reference that resolves to null keeps its
        // place as null.
        Json out = Json::array();
        for (Json& item : value) {
            if (item.is_string() && item.get<std::string>().rfind('@', 0) == 0) {
                bool isList = false;
                Json found = Lookup(item.get<std::string>(), index, isList, where);
                if (isList) {
                    for (const Json& id : found) out.push_back(id);
                    continue;
                }
                out.push_back(found);
                continue;
            }
            Resolve(item, index, where);
            out.push_back(std::move(item));
        }
        value = std::move(out);
    } else if (value.is_string() && value.get<std::string>().rfind('@', 0) == 0) {
        bool isList = false;
        // Outside an array, a list takes the place of the string as an array, so isList is not
        // needed here.
        value = Lookup(value.get<std::string>(), index, isList, where);
    }
}

// Only components are resolved; an "@" in a node's name or transform stays as text.
void ResolveNode(Json& node, const Index& index) {
    if (node.contains("components"))
        for (Json& c : node["components"])
            Resolve(c, index, "object '" + node.value("name", std::string()) + "', " + c.value("type", std::string()));
    if (node.contains("children"))
        for (Json& child : node["children"]) ResolveNode(child, index);
}

// Up to eight plain values fit on one line; a longer array, or one holding arrays or objects, is
// written one entry a line.
bool IsFlat(const Json& array) {
    if (array.size() > 8) return false;
    for (const Json& v : array)
        if (v.is_structured()) return false;
    return true;
}

void Write(const Json& value, int depth, std::string& out) {
    const std::string pad(static_cast<size_t>(depth) * 2, ' ');
    const std::string inner(static_cast<size_t>(depth + 1) * 2, ' ');
    if (value.is_object() && !value.empty()) {
        out += "{\n";
        size_t n = 0;
        for (auto it = value.begin(); it != value.end(); ++it) {
            out += inner + Json(it.key()).dump() + ": ";
            Write(it.value(), depth + 1, out);
            // n counts the entries written, so the last one gets no comma, which JSON forbids
            // there.
            out += ++n < value.size() ? ",\n" : "\n";
        }
        out += pad + "}";
    } else if (value.is_array() && !value.empty() && !IsFlat(value)) {
        out += "[\n";
        for (size_t i = 0; i < value.size(); ++i) {
            out += inner;
            Write(value[i], depth + 1, out);
            out += i + 1 < value.size() ? ",\n" : "\n";
        }
        out += pad + "]";
    } else if (value.is_array()) {
        out += "[";
        for (size_t i = 0; i < value.size(); ++i) out += (i ? ", " : "") + value[i].dump();
        out += "]";
    } else {
        // Empty objects also end up here and come out as {}.
        out += value.dump();
    }
}

}  // namespace

void SceneAssembler::MarkElement(Json& node, const std::string& name, const std::string& kind) {
    node["$element"] = name;
    node["$kind"] = kind;
}

Json SceneAssembler::Finish() {
    Index index;
    // Indexing must see the $ keys, so it runs before StripDirectives, and over all roots before
    // the first is resolved.
    for (const Json& root : roots) BuildIndex(root, index);
    for (Json& root : roots) ResolveNode(root, index);
    for (Json& root : roots) StripDirectives(root);
    Json scene = Json::object();
    scene["roots"] = roots;
    return scene;
}

std::string WriteSceneText(const Json& scene) {
    std::string out;
    Write(scene, 0, out);
    return out + "\n";
}

}  // namespace stagebuild
