// Expanding stage templates: parameters, directives, nested templates, prefab copies and the
// instance-local "#label" references.
#include "tools/stagebuild/TemplateLibrary.h"

#include <fstream>
#include <optional>
#include <sstream>
#include <vector>

#include "engine/core/Json.h"
#include "tools/stagebuild/PrefabCopy.h"
#include "tools/stagebuild/StageError.h"
#include "tools/stagebuild/StageTypes.h"

namespace stagebuild {

namespace {

// Loads template files on first use, keeps them parsed, and expands one into a tree of scene
// objects with fresh ids. An expansion checks the given parameters against the template's
// defaults, then walks its nodes, evaluating expressions in a scope that grows on the way down; an
// included template goes through the same steps as an instance of its own. Labels become ids once
// an instance's tree is complete, so an inner template's references are settled before the outer
// one adds to it. Label and footprint entries stay in the result until StripDirectives is called,
// which therefore has to come last.
const char* const DIRECTIVES[] = {"$params", "$let", "$if", "$repeat", "$template", "$with", "$prefab",
                                  "$prefabComponents", "$keep", "$under", "$label", "$footprint", "$note"};
// The limit holds for a single $repeat; nested ones multiply.
constexpr int MAX_REPEAT = 10000;

bool IsDirective(const std::string& key) {
    for (const char* d : DIRECTIVES)
        if (key == d) return true;
    return false;
}

std::string Shown(const Json& value) { return value.is_string() ? value.get<std::string>() : value.dump(); }

// "${...}" around the whole text, or a bare expression, or a number.
std::string ExpressionText(const Json& value) {
    // A number or a list written directly in the JSON becomes its own text, so 3 is evaluated as
    // "3". "${n - 1}" and "n - 1" both give "n - 1", while "${a}${b}" is no single expression and
    // is passed on unchanged.
    if (!value.is_string()) return value.dump();
    std::string text = value.get<std::string>();
    if (text.size() > 3 && text.rfind("${", 0) == 0 && text.back() == '}' && text.find("${", 2) == std::string::npos)
        return text.substr(2, text.size() - 3);
    return text;
}

// Decides whether a given value may replace a default. A null default accepts anything, and
// integers and fractions count as one kind. A list of numbers fixes the length: [0, 1, 0] accepts
// [2, 0, 5] but not [2, 0]. An empty default list accepts a list of any length. The elements of
// the given list are not checked.
bool SameKind(const Json& fallback, const Json& given) {
    if (fallback.is_null()) return true;
    if (fallback.is_number()) return given.is_number();
    if (fallback.is_array() && given.is_array()) {
        const bool numbers = !fallback.empty() && fallback[0].is_number();
        return !numbers || fallback.size() == given.size();
    }
    return fallback.type() == given.type();
}

class Expander {
public:
    Expander(TemplateLibrary& library, IdAllocator& ids) : library(library), ids(ids) {}

    Json Instance(const std::string& key, const Json& given) {
        // This reference into the library's cache is used for the whole expansion, while nested
        // templates add more files to it, so the cache must be a container whose entries stay put
        // on insertion.
        const Json& tmpl = library.Get(key);
        if (!tmpl.is_object()) throw StageError(key + ": a template is one object node");
        // A copy, because the given values are written over the defaults. Defaults are taken as
        // written; expressions in them are not evaluated.
        Json params = tmpl.contains("$params") ? tmpl["$params"] : Json::object();
        for (auto it = given.begin(); it != given.end(); ++it) {
            if (!params.contains(it.key())) {
                std::string known;
                for (auto p = params.begin(); p != params.end(); ++p) known += (known.empty() ? "" : ", ") + p.key();
                throw StageError(key + ": no parameter '" + it.key() + "' (parameters: " + (known.empty() ? "none" : known) + ")");
            }
            if (!SameKind(params[it.key()], it.value()))
                throw StageError(key + ": parameter '" + it.key() + "' expects a value like " + params[it.key()].dump() +
                                 ", got " + it.value().dump());
            params[it.key()] = it.value();
        }
        // Added only after the given values are checked, so a caller cannot set these names and
        // the error above lists just the template's own parameters. A template that declares one
        // of them is refused, since its parameter would be overwritten here.
        for (auto it = StageTypeNames().begin(); it != StageTypeNames().end(); ++it) {
            if (params.contains(it.key())) throw StageError(key + ": the parameter '" + it.key() + "' hides the stage types of that name");
            params[it.key()] = it.value();
        }
        std::vector<Json> nodes;
        try {
            nodes = Node(tmpl, params);
        } catch (const StageError& e) {
            // Each enclosing instance catches and rethrows the error, but AddPlace leaves a
            // message that already starts with "Prefabs/" alone. An error in Prefabs/Gate included
            // by Prefabs/Yard therefore names only Prefabs/Gate, the innermost template. This
            // relies on template keys starting with that folder.
            throw StageError(AddPlace(key, e.what()));
        }
        // A root with a false $if gives no object and one with $repeat may give several; neither
        // can be returned as one instance.
        if (nodes.size() != 1) throw StageError(key + ": the root of a template must give exactly one object");
        Json root = std::move(nodes[0]);
        ResolveLabels(root, key);
        return root;
    }

private:
    static std::string AddPlace(const std::string& key, const std::string& what) {
        return what.rfind("Prefabs/", 0) == 0 ? what : key + ": " + what;
    }

    // "$let" names values computed from the parameters, for this node and all below it.
    static Json WithLets(const Json& node, const Json& params) {
        if (!node.contains("$let")) return params;
        Json scope = params;
        // Each entry is evaluated in the scope built so far, so it can use entries iterated before
        // it and may replace a parameter of the same name. Text here is an expression, not a
        // literal.
        for (auto it = node["$let"].begin(); it != node["$let"].end(); ++it) scope[it.key()] = Evaluate(ExpressionText(it.value()), scope);
        return scope;
    }

    // A node gives no object ("$if" false), one, or one per "$repeat" step; the step's index
    // (and item) are seen by "$let", "$if" and everything inside.
    std::vector<Json> Node(const Json& node, const Json& params) {
        if (!node.is_object()) throw StageError("expected an object node, got " + node.dump());
        std::vector<Json> out;
        auto single = [&](const Json& scope) {
            // The node's $let comes before its $if so that the condition can use it. It is
            // therefore evaluated even for a node that is then dropped, and must not fail in that
            // case.
            const Json inner = WithLets(node, scope);
            if (node.contains("$if") && EvaluateNumber(ExpressionText(node["$if"]), inner) == 0.0) return;
            out.push_back(One(node, inner));
        };
        if (!node.contains("$repeat")) {
            single(params);
            return out;
        }
        const Json& repeat = node["$repeat"];
        if (!repeat.is_object()) throw StageError("$repeat expects {\"count\": ..., \"index\": ...} or {\"list\": ..., \"item\": ...}");
        const std::string index = repeat.value("index", std::string("i"));
        // One scope serves all steps, with the index and item overwritten each time. WithLets
        // works on a copy, so a $let value from one step does not reach the next.
        Json scope = params;
        // A list takes precedence when both "list" and "count" are present. Both are evaluated in
        // the outer scope, so they cannot use the node's own $let, which is computed anew for each
        // step.
        if (repeat.contains("list")) {
            Json list = Evaluate(ExpressionText(repeat["list"]), params);
            if (!list.is_array()) throw StageError("$repeat list " + Shown(repeat["list"]) + " is not a list");
            const std::string item = repeat.value("item", std::string("item"));
            for (size_t i = 0; i < list.size(); ++i) {
                scope[index] = i;
                scope[item] = list[i];
                single(scope);
            }
            return out;
        }
        if (!repeat.contains("count")) throw StageError("$repeat needs \"count\" or \"list\"");
        const double count = EvaluateNumber(ExpressionText(repeat["count"]), params);
        // The range is tested first so that the cast to int stays within bounds. A count of 3
        // gives indices 0, 1 and 2, a count of 0 gives no object, and 2.5 is refused because the
        // cast makes it 2.
        if (count < 0 || count > MAX_REPEAT || count != static_cast<int>(count))
            throw StageError("$repeat count " + Shown(repeat["count"]) + " gives " + std::to_string(count) +
                             ", not a whole number from 0 to " + std::to_string(MAX_REPEAT));
        for (int i = 0; i < static_cast<int>(count); ++i) {
            scope[index] = i;
            single(scope);
        }
        return out;
    }

    Json One(const Json& node, const Json& params) {
        // Checked before the node's kind is chosen, so a misspelt directive stops the build on
        // template and prefab nodes too; further down, unused "$" keys are skipped silently.
        for (auto it = node.begin(); it != node.end(); ++it)
            if (it.key()[0] == '$' && !IsDirective(it.key())) throw StageError("unknown directive " + it.key());
        if (node.contains("$template")) return Included(node, params);
        if (node.contains("$prefab")) {
            const std::string key = Substitute(node["$prefab"], params).get<std::string>();
            if (const Json* prefab = library.Find(key)) return PrefabCopyOf(*prefab, key, node, params);
        }
        Json out = Json::object();
        if (node.contains("name")) out["name"] = Substitute(node["name"], params);
        // Taken before the children are built, so a parent draws its id ahead of its descendants.
        out["id"] = ids.Next();
        for (auto it = node.begin(); it != node.end(); ++it) {
            const std::string& key = it.key();
            if (key == "name") continue;
            if (key == "children") {
                Json children = Json::array();
                for (const Json& child : it.value())
                    for (Json& built : Node(child, params)) children.push_back(std::move(built));
                out["children"] = std::move(children);
            } else if (key == "components") {
                // Labels inside components are still text at this point; they can only be resolved
                // once the whole tree has its ids.
                out["components"] = Components(it.value(), params);
            } else if (key == "$label" || key == "$footprint") {
                // These two directives are copied to the output, unlike the others: CollectLabels
                // needs $label after the tree is built.
                out[key] = Substitute(it.value(), params);
            } else if (key[0] != '$') {
                out[key] = Substitute(it.value(), params);
            }
        }
        return out;
    }

    // A node's components; an entry with "$if" is kept only while it holds.
    Json Components(const Json& list, const Json& params) {
        Json out = Json::array();
        for (const Json& entry : list) {
            if (entry.is_object() && entry.contains("$if")) {
                if (EvaluateNumber(ExpressionText(entry["$if"]), params) == 0.0) continue;
                // The entry belongs to the cached template, so $if is removed from a copy. It has
                // to go here because StripDirectives does not look inside components.
                Json kept = entry;
                kept.erase("$if");
                out.push_back(Substitute(kept, params));
                continue;
            }
            out.push_back(Substitute(entry, params));
        }
        return out;
    }

    // A "$template" node: the included instance, with this node's name, tag, active flag,
    // transform and label in place of its own, and this node's components and children added.
    Json Included(const Json& node, const Json& params) {
        const std::string key = Substitute(node["$template"], params).get<std::string>();
        // These values are evaluated in the including template's scope. A "#label" passed this way
        // and used in the inner template's components is looked up among the inner labels, not the
        // outer ones.
        Json with = node.contains("$with") ? Substitute(node["$with"], params) : Json::object();
        Json inst = Instance(key, with);
        // The inner labels are already ids here, so giving the root a new $label cannot break the
        // inner references. If the inner root was labelled "gate" and this node says "exit", the
        // outer template must use "#exit". Components and children added below are resolved with
        // the outer template.
        Override(inst, node, params);
        if (node.contains("components"))
            for (const Json& c : Components(node["components"], params)) inst["components"].push_back(c);
        if (node.contains("children"))
            for (const Json& child : node["children"])
                for (Json& built : Node(child, params)) inst["children"].push_back(std::move(built));
        return inst;
    }

    // A "$prefab" node whose prefab exists: the copy, placed and named by the node, with the
    // node's "$prefabComponents" merged into the copy's root (fields replace, new types add; an
    // entry may carry "$if")
    // and its children marked "$keep" added; its other children stood in for the prefab.
    Json PrefabCopyOf(const Json& prefab, const std::string& key, const Json& node, const Json& params) {
        Json copy = CopyPrefab(prefab, key, ids);
        Override(copy, node, params);
        if (node.contains("children"))
            for (const Json& child : node["children"])
                if (child.is_object() && child.value("$keep", false))
                    for (Json& built : Node(child, params)) KeptChildParent(copy, child, params, key)["children"].push_back(std::move(built));
        if (!copy.contains("components")) copy["components"] = Json::array();
        if (node.contains("$prefabComponents")) {
            // Entries added by this loop are searched as well, so a second entry of the same type
            // merges into the first one. If the copy has several components of that type, the last
            // is changed.
            for (const Json& entry : Components(node["$prefabComponents"], params)) {
                const std::string type = entry.value("type", std::string());
                Json* target = nullptr;
                for (Json& c : copy["components"])
                    if (c.value("type", std::string()) == type) target = &c;
                if (!target) {
                    copy["components"].push_back(entry);
                    continue;
                }
                // The merge is one level deep: a field that is an object or a list is replaced
                // whole, and fields the entry does not name keep the prefab's values.
                for (auto f = entry.begin(); f != entry.end(); ++f) (*target)[f.key()] = f.value();
            }
        }
        return copy;
    }

    // Where a kept child goes in the copy: its root, or the root's child named by "$under"
    // (a point that turns with the character's model rather than with its root, say).
    Json& KeptChildParent(Json& copy, const Json& child, const Json& params, const std::string& key) {
        Json* parent = &copy;
        if (child.contains("$under")) {
            parent = nullptr;
            // Evaluated in the scope of the prefab node, so the name cannot use the kept child's
            // own $let or $repeat values.
            const Json name = Substitute(child["$under"], params);
            const std::string under = name.is_string() ? name.get<std::string>() : std::string();
            // Only direct children of the root are searched, and the last one with the name is
            // taken.
            for (Json& c : copy["children"])
                if (c.value("name", std::string()) == under) parent = &c;
            if (!parent) throw StageError(key + ": \"$under\": the prefab has no child named '" + under + "'");
        }
        if (!parent->contains("children")) (*parent)["children"] = Json::array();
        return *parent;
    }

    // Each listed field replaces the instance's field whole: a node that gives a transform must
    // give all of it, as nothing is merged from the old one. Fields the node leaves out stay as
    // they were.
    void Override(Json& inst, const Json& node, const Json& params) {
        for (const char* key : {"name", "tag", "active", "transform", "$label"})
            if (node.contains(key)) inst[key] = Substitute(node[key], params);
    }

    Json Substitute(const Json& value, const Json& params) {
        if (value.is_array()) {
            Json out = Json::array();
            for (const Json& v : value) out.push_back(Substitute(v, params));
            return out;
        }
        if (value.is_object()) {
            Json out = Json::object();
            // Only values are substituted; an object's keys are taken literally.
            for (auto it = value.begin(); it != value.end(); ++it) out[it.key()] = Substitute(it.value(), params);
            return out;
        }
        if (!value.is_string()) return value;
        const std::string& text = value.get_ref<const std::string&>();
        size_t open = text.find("${");
        if (open == std::string::npos) return value;
        // Text that is one expression from end to end keeps the type of its result, so a list
        // parameter stays a list and a number stays a number. The first '}' must also be the last
        // character: "${a}-{b}" starts and ends the right way but is mixed text.
        if (open == 0 && text.back() == '}' && text.find("${", 2) == std::string::npos && text.find('}') == text.size() - 1)
            return Evaluate(text.substr(2, text.size() - 3), params);
        std::string out;
        size_t pos = 0;
        // Mixed text becomes a string. For "Post${side}", open is 4 and close is 10, so "Post" is
        // copied, the 4 characters from 6 ("side") are evaluated, and pos moves to 11. An
        // expression ends at the first '}' and so cannot contain one. Inserted values are not
        // scanned again for "${".
        while (open != std::string::npos) {
            size_t close = text.find('}', open);
            if (close == std::string::npos) throw StageError("\"" + text + "\": '${' without '}'");
            out += text.substr(pos, open - pos);
            Json part = Evaluate(text.substr(open + 2, close - open - 2), params);
            out += part.is_string() ? part.get<std::string>() : part.dump();
            pos = close + 1;
            open = text.find("${", pos);
        }
        return out + text.substr(pos);
    }

    // Walks depth first, a node before its children, so a "#label*" list follows the order of the
    // tree. Labels inside included instances are gathered too, which lets an outer template refer
    // to them.
    static void CollectLabels(const Json& node, std::map<std::string, std::vector<int64_t>>& labels) {
        if (node.contains("$label") && node["$label"].is_string())
            labels[node["$label"].get<std::string>()].push_back(node["id"].get<int64_t>());
        if (node.contains("children"))
            for (const Json& child : node["children"]) CollectLabels(child, labels);
    }

    static void ResolveValue(Json& value, const std::map<std::string, std::vector<int64_t>>& labels, const std::string& key) {
        if (value.is_object()) {
            for (auto it = value.begin(); it != value.end(); ++it) ResolveValue(it.value(), labels, key);
            return;
        }
        if (value.is_array()) {
            Json out = Json::array();
            for (Json& item : value) {
                // Must be noted before the item is resolved, which overwrites its text. The ids
                // are then spliced in: with "post" on objects 4 and 5, ["#post*", 7] becomes [4,
                // 5, 7] and not [[4, 5], 7].
                const bool many = item.is_string() && item.get<std::string>().rfind('#', 0) == 0 && item.get<std::string>().back() == '*';
                ResolveValue(item, labels, key);
                if (many) {
                    for (const Json& id : item) out.push_back(id);
                } else {
                    out.push_back(std::move(item));
                }
            }
            value = std::move(out);
            return;
        }
        if (!value.is_string()) return;
        std::string text = value.get<std::string>();
        // Any component text that starts with '#' counts as a reference, so a literal such as
        // "#FF8800" would fail as an unknown label. "@Player#follow" starts with '@' and is left
        // alone.
        if (text.empty() || text[0] != '#') return;
        const bool many = text.back() == '*';
        const std::string label = text.substr(1, text.size() - 1 - (many ? 1 : 0));
        auto it = labels.find(label);
        const std::vector<int64_t> none;
        const std::vector<int64_t>& found = it == labels.end() ? none : it->second;
        // A list may be empty: a label that no object carries gives [] here, while the single form
        // below throws for none and for more than one.
        if (many) {
            value = Json(found);
            return;
        }
        if (found.size() != 1)
            throw StageError(key + ": \"" + text + "\" names " + std::to_string(found.size()) +
                             " objects; it must name one (use \"" + text + "*\" for a list)");
        value = found[0];
    }

    // Only components are searched, so a "#label" in a name or a transform stays text. Components
    // of included instances are visited again, but their references are already ids.
    static void ResolveIn(Json& node, const std::map<std::string, std::vector<int64_t>>& labels, const std::string& key) {
        if (node.contains("components"))
            for (Json& c : node["components"]) ResolveValue(c, labels, key);
        if (node.contains("children"))
            for (Json& child : node["children"]) ResolveIn(child, labels, key);
    }

    static void ResolveLabels(Json& root, const std::string& key) {
        std::map<std::string, std::vector<int64_t>> labels;
        CollectLabels(root, labels);
        // "#self" means the instance's root unless some object in the tree carries that label
        // itself. The default is not written to the tree, so it does not clash with the "self" of
        // an enclosing template.
        if (!labels.count("self")) labels["self"] = {root["id"].get<int64_t>()};
        ResolveIn(root, labels, key);
    }

    TemplateLibrary& library;
    IdAllocator& ids;
};

}  // namespace

// Returns null only when the file cannot be opened; a file that does not parse throws and is not
// cached.
const Json* TemplateLibrary::Find(const std::string& key) {
    if (auto it = files.find(key); it != files.end()) return &it->second;
    if (missing.count(key)) return nullptr;
    const std::string path = root + "/" + key + ".json";
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        // Absence is remembered too, which spares repeated attempts to open the file. A file
        // created afterwards is not noticed by this library.
        missing[key] = true;
        return nullptr;
    }
    std::stringstream text;
    text << in.rdbuf();
    std::string error;
    std::optional<Json> json = engine::ParseJson(text.str(), key + ".json", error);
    if (!json) throw StageError(error);
    return &(files[key] = std::move(*json));
}

const Json& TemplateLibrary::Get(const std::string& key) {
    const Json* found = Find(key);
    if (!found) throw StageError(key + ": no such template (" + root + "/" + key + ".json)");
    return *found;
}

Json TemplateLibrary::Params(const std::string& key) {
    const Json& tmpl = Get(key);
    return tmpl.contains("$params") ? tmpl["$params"] : Json::object();
}

// Ids come from the caller's allocator, so instances meant for one scene should be expanded with
// the same one.
Json TemplateLibrary::Expand(const std::string& key, const Json& params, IdAllocator& ids) {
    return Expander(*this, ids).Instance(key, params);
}

void StripDirectives(Json& node) {
    for (auto it = node.begin(); it != node.end();) {
        // Erasing invalidates the iterator, so the loop continues from the one erase returns and
        // advances by itself only when the key is kept.
        if (it.key()[0] == '$') it = node.erase(it);
        else ++it;
    }
    if (node.contains("children"))
        for (Json& child : node["children"]) StripDirectives(child);
}

}  // namespace stagebuild
