// SceneBuilder: turns scene and prefab JSON into object trees and back.
// Node format: {"name", "tag", "active", "id", "transform" | "rectTransform": {...},
// "components": [{"type": "...", "id": n, "enabled": b, <fields>}], "children": [nodes]}.
// Everything in a file is built and its references resolved before any Awake runs. A value
// of the wrong JSON type anywhere is an error naming the file, the object and the field; the
// part it belongs to keeps its default (or is left out) and the rest is built.
#pragma once

#include <string>
#include <vector>

#include "engine/assets/Fields.h"
#include "engine/core/Json.h"

namespace engine {

class Scene;
class Transform;

class SceneBuilder {
public:
    // Builds the roots of a scene file ({"roots": [nodes]}) into scene. False when the file
    // is not a scene; errors in single fields are logged and the build goes on.
    static bool BuildScene(const Json& file, Scene& scene, LoadContext& context);
    // Builds one node tree under parent (or as a root of scene), appends rootSuffix to the
    // root's name and brings it to life. Null when the node is not an object.
    static GameObject* BuildTree(const Json& node, Scene& scene, Transform* parent, LoadContext& context,
                                 std::string_view rootSuffix = {});
    // Writes a live tree as a node; references inside it become local ids.
    static Json WriteTree(const GameObject& root, LoadContext& context);

    // Object levels below a root; a deeper node is an error and is left out with its subtree.
    static constexpr int MAX_OBJECT_DEPTH = 128;

private:
    struct Build {
        Scene& scene;
        LoadContext& context;
        std::vector<GameObject*> built;
    };
    // place names the node in errors before its name is known ("roots[2]").
    static GameObject* BuildNode(const Json& node, GameObject* parent, Build& build, const std::string& place, int depth);
    static void BuildTransforms(const Json& node, GameObject& object, LoadContext& context);
    static void BuildComponents(const Json& list, GameObject& object, Fields& node, LoadContext& context);
    static void BuildChildren(const Json& list, GameObject& object, Fields& node, Build& build, int depth);
    static void BringToLife(const std::vector<GameObject*>& built);
    static void AssignIds(const GameObject& object, LoadContext& context, int64_t& next);
    static Json WriteNode(const GameObject& object, LoadContext& context);
};

}  // namespace engine
