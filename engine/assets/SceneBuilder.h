// SceneBuilder: turns scene and prefab JSON into object trees and back.
// Node format: {"name", "tag", "active", "id", "transform" | "rectTransform": {...},
// "components": [{"type": "...", "id": n, "enabled": b, <fields>}], "children": [nodes]}.
// Everything in a file is built and its references resolved before any Awake runs.
#pragma once

#include <string>
#include <vector>

#include "engine/assets/Fields.h"
#include "engine/assets/Json.h"

namespace engine {

class Scene;
class Transform;

class SceneBuilder {
public:
    // Builds the roots of a scene file ({"roots": [nodes]}) into scene. False when the file
    // is not a scene; errors in single fields are logged and the build goes on.
    static bool BuildScene(const Json& file, Scene& scene, LoadContext& context);
    // Builds one node tree under parent (or as a root of scene) and brings it to life.
    static GameObject* BuildTree(const Json& node, Scene& scene, Transform* parent, LoadContext& context);
    // Writes a live tree as a node; references inside it become local ids.
    static Json WriteTree(const GameObject& root, LoadContext& context);

private:
    static GameObject* BuildNode(const Json& node, Scene& scene, GameObject* parent, LoadContext& context,
                                 std::vector<GameObject*>& built);
    static void BuildComponents(const Json& list, GameObject& object, LoadContext& context);
    static void BringToLife(const std::vector<GameObject*>& built);
    static void AssignIds(const GameObject& object, LoadContext& context, int64_t& next);
    static Json WriteNode(const GameObject& object, LoadContext& context);
};

}  // namespace engine
