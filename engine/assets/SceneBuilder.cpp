// Building object trees from JSON nodes, and writing live trees for copies.
#include "engine/assets/SceneBuilder.h"

#include <algorithm>

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

namespace engine {

namespace {
// Builds game objects from JSON nodes and writes live trees back in the same node format. Building
// has three stages whose order matters: BuildNode recursively creates the objects and records
// their ids, the context then resolves references between them, and BringToLife activates the
// result. The Build struct carries the scene, the context and the list of created objects through
// the recursion. Writing takes two walks: AssignIds numbers the whole tree, then WriteNode emits
// it, so a reference can point to an object that is written later.
const char* const TRANSFORM_KEYS[] = {"transform", "rectTransform"};

// An id is optional. Objects, transforms and components share one id space per context, so a
// component may not reuse its object's id.
void RegisterId(const Json& j, Object* object, LoadContext& context, const std::string& where) {
    auto it = j.find("id");
    if (it == j.end()) return;
    if (!it->is_number_integer()) {
        context.AddError(where, "id must be a whole number");
        return;
    }
    // emplace leaves an existing entry alone, so on a duplicate the first owner keeps the id and
    // the later one is only reported.
    if (!context.objectsById.emplace(it->get<int64_t>(), object).second)
        context.AddError(where, "id " + std::to_string(it->get<int64_t>()) + " is used twice");
}
}  // namespace

bool SceneBuilder::BuildScene(const Json& file, Scene& scene, LoadContext& context) {
    const LogFileScope naming(context.file);  // what components report while waking names the file
    if (!file.is_object() || !file.contains("roots") || !file["roots"].is_array()) {
        context.AddError("scene", "expected {\"roots\": [...]}");
        return false;
    }
    Build build{scene, context, {}};
    const Json& roots = file["roots"];
    for (size_t i = 0; i < roots.size(); ++i) BuildNode(roots[i], nullptr, build, "roots[" + std::to_string(i) + "]", 0);
    // Waits until every root is built, because a reference may name an id that appears further
    // down the file.
    context.ResolveReferences();
    BringToLife(build.built);
    return true;
}

GameObject* SceneBuilder::BuildTree(const Json& node, Scene& scene, Transform* parent, LoadContext& context,
                                    std::string_view rootSuffix) {
    const LogFileScope naming(context.file);
    Build build{scene, context, {}};
    GameObject* root = BuildNode(node, parent ? &parent->GetGameObject() : nullptr, build, "root", 0);
    // Added after building, so errors met while building carry the name from the file, and before
    // activation, so waking components see the final name.
    if (root) root->name += rootSuffix;
    context.ResolveReferences();
    BringToLife(build.built);
    return root;
}

GameObject* SceneBuilder::BuildNode(const Json& node, GameObject* parent, Build& build, const std::string& place,
                                    int depth) {
    LoadContext& context = build.context;
    const std::string unnamed = "object '" + place + "'";
    // A root has depth 0, so with a limit of 128 a node at depth 128 is still built and one at 129
    // is dropped. Its children are never visited, which also bounds this recursion.
    if (depth > MAX_OBJECT_DEPTH) {
        context.AddError(unnamed, "objects nested deeper than " + std::to_string(MAX_OBJECT_DEPTH) + " levels");
        return nullptr;
    }
    if (!node.is_object()) {
        context.AddError(unnamed, "expected an object node");
        return nullptr;
    }
    std::string name = "GameObject";
    if (auto it = node.find("name"); it != node.end()) {
        if (it->is_string()) name = it->get<std::string>();
        else context.AddError(unnamed + ", field 'name'", "expected a string");
    }
    // The parent's child list, or the scene's root list, takes ownership a few lines down; object
    // and the built list are plain pointers that rely on it.
    auto owned = std::make_unique<GameObject>(name);
    GameObject* object = owned.get();
    object->scene = &build.scene;
    object->SetParentObject(parent);
    (parent ? parent->children : build.scene.roots).push_back(std::move(owned));
    build.scene.GetWorld().RegisterComponent(object->transform);
    build.built.push_back(object);

    Fields fields = Fields::Reader(node, context, object->name, "");
    fields.Field("tag", object->tag);
    fields.Field("active", object->activeSelf);
    // Runs once "active" has been read and before the children are built, so a parent's state is
    // settled before its children refresh theirs.
    object->RefreshActiveInHierarchy();
    RegisterId(node, object, context, fields.Where());
    BuildTransforms(node, *object, context);
    if (auto it = node.find("components"); it != node.end()) BuildComponents(*it, *object, fields, context);
    if (auto it = node.find("children"); it != node.end()) BuildChildren(*it, *object, fields, build, depth);
    // Lists the keys that are read straight from the node; "tag" and "active" went through fields
    // and are not repeated here.
    fields.ReportUnknownKeys({"name", "id", "transform", "rectTransform", "components", "children"});
    return object;
}

void SceneBuilder::BuildTransforms(const Json& node, GameObject& object, LoadContext& context) {
    // The transform is swapped before any values are read, so that they land in the new one. If
    // the type is not registered, the error is logged and the values under "rectTransform" are
    // still applied to the plain transform.
    if (node.contains("rectTransform")) {
        if (auto rect = ComponentRegistry::Instance().Create("RectTransform")) {
            std::unique_ptr<Transform> asTransform(dynamic_cast<Transform*>(rect.release()));
            if (asTransform) object.ReplaceTransform(std::move(asTransform));
        } else {
            context.AddError("object '" + object.name + "'", "rectTransform needs the UI module");
        }
    }
    // Both keys fill the same transform. A node that has both is read in array order, so
    // "rectTransform" is applied last.
    for (const char* key : TRANSFORM_KEYS) {
        auto it = node.find(key);
        if (it == node.end()) continue;
        Fields tf = Fields::Reader(*it, context, object.name, key);
        if (!it->is_object()) {
            tf.Error("expected an object");
            continue;
        }
        object.GetTransform().Serialize(tf);
        tf.ReportUnknownKeys({"id"});
        RegisterId(*it, object.transform, context, tf.Where());
    }
}

// A faulty entry is reported and skipped without stopping the loop; places in errors use the index
// in the file, such as components[2], not the position among the components actually added.
void SceneBuilder::BuildComponents(const Json& list, GameObject& object, Fields& node, LoadContext& context) {
    if (!list.is_array()) {
        node.Error("components", "expected an array");
        return;
    }
    for (size_t i = 0; i < list.size(); ++i) {
        const Json& entry = list[i];
        const std::string place = "components[" + std::to_string(i) + "]";
        if (!entry.is_object()) {
            node.Error(place, "expected an object");
            continue;
        }
        auto typeIt = entry.find("type");
        if (typeIt == entry.end() || !typeIt->is_string()) {
            node.Error(place + ".type", "expected the name of a component type");
            continue;
        }
        const std::string type = typeIt->get<std::string>();
        auto component = ComponentRegistry::Instance().Create(type);
        if (!component) {
            context.AddError("object '" + object.name + "'", "unknown component type \"" + type + "\"");
            continue;
        }
        // The object owns the component from here on, and raw is used to fill it in. It is
        // attached before its fields are read, so Serialize runs on a component that already has
        // its object.
        Component* raw = object.AddComponent(std::move(component));
        Fields fields = Fields::Reader(entry, context, object.name, type);
        bool enabled = true;
        fields.Field("enabled", enabled);
        raw->enabled = enabled;
        raw->Serialize(fields);
        fields.ReportUnknownKeys({"type", "id"});
        RegisterId(entry, raw, context, fields.Where());
    }
}

void SceneBuilder::BuildChildren(const Json& list, GameObject& object, Fields& node, Build& build, int depth) {
    if (!list.is_array()) {
        node.Error("children", "expected an array");
        return;
    }
    // The place combines the parent's name and the index, for example "Menu/children[2]", since
    // the child's own name is not known yet.
    for (size_t i = 0; i < list.size(); ++i)
        BuildNode(list[i], &object, build, object.name + "/children[" + std::to_string(i) + "]", depth + 1);
}

// Marks all new objects live before activating any, so code that runs during the first activation
// finds the whole batch live.
void SceneBuilder::BringToLife(const std::vector<GameObject*>& built) {
    for (GameObject* o : built) o->live = true;
    std::vector<Handle<GameObject>> roots;
    // Keeps only the tops of the new trees: objects with no parent, or whose parent was not built
    // in this batch. Their descendants are reached through PropagateActivation, so listing them
    // too would activate them twice.
    for (GameObject* o : built)
        if (!o->parent || !o->parent->live || std::find(built.begin(), built.end(), o->parent) == built.end())
            roots.emplace_back(o);
    // Activation can run component code that destroys objects, so each root is held by handle and
    // looked up again just before its turn.
    for (const auto& handle : roots)
        if (GameObject* root = handle.Get(); root && root->ActiveInHierarchy()) root->PropagateActivation(true);
}

// Numbers depth first: an object, its components, then its children. A root with three components,
// its transform included, takes 1 to 4, and its first child gets 5. Destroyed children are skipped
// here and in WriteNode alike.
void SceneBuilder::AssignIds(const GameObject& object, LoadContext& context, int64_t& next) {
    context.idsByObject[&object] = next++;
    for (const auto& c : object.components) context.idsByObject[c.get()] = next++;
    for (const auto& child : object.children)
        if (!child->IsDestroyed()) AssignIds(*child, context, next);
}

Json SceneBuilder::WriteTree(const GameObject& root, LoadContext& context) {
    int64_t next = 1;
    AssignIds(root, context, next);
    return WriteNode(root, context);
}

Json SceneBuilder::WriteNode(const GameObject& object, LoadContext& context) {
    Json node = Json::object();
    node["name"] = object.name;
    node["tag"] = object.tag;
    node["active"] = object.activeSelf;
    node["id"] = context.idsByObject[&object];
    auto& registry = ComponentRegistry::Instance();
    Json transform = Json::object();
    Fields tf = Fields::Writer(transform, context);
    object.transform->Serialize(tf);
    transform["id"] = context.idsByObject[object.transform];
    // The key follows the registered type name, so BuildTransforms recreates the same kind of
    // transform when the node is read back.
    node[registry.NameOf(*object.transform) == "RectTransform" ? "rectTransform" : "transform"] = transform;
    Json components = Json::array();
    // Starts at 1 because slot 0 is the transform, which has been written under its own key.
    for (size_t i = 1; i < object.components.size(); ++i) {
        const Component& c = *object.components[i];
        if (c.IsDestroyed()) continue;
        std::string type = registry.NameOf(c);
        // Without a registered name BuildComponents could not create the component again, so it is
        // left out with a warning.
        if (type.empty()) {
            Log::Warning("Instantiate: component of '{0}' has no registered type and is not copied", object.name);
            continue;
        }
        Json entry = Json::object();
        entry["type"] = type;
        entry["id"] = context.idsByObject[&c];
        entry["enabled"] = c.enabled;
        Fields f = Fields::Writer(entry, context);
        // Serialize handles both reading and writing and is therefore not const; with a Writer it
        // is used here to fill entry.
        const_cast<Component&>(c).Serialize(f);
        components.push_back(std::move(entry));
    }
    node["components"] = std::move(components);
    Json children = Json::array();
    for (const auto& child : object.children)
        if (!child->IsDestroyed()) children.push_back(WriteNode(*child, context));
    node["children"] = std::move(children);
    return node;
}

}  // namespace engine
