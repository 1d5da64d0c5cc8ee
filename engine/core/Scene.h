// Scene: a named set of root objects loaded beside the others. The world owns scenes.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"

namespace engine {

class World;

class Scene {
public:
    Scene(std::string sceneName, World& owner) : name(std::move(sceneName)), world(&owner) {}
    const std::string& Name() const { return name; }
    // The world that owns the scene; its objects' systems (physics, navigation, ...) are there.
    World& GetWorld() const { return *world; }
    bool IsLoaded() const { return loaded; }
    const std::vector<std::unique_ptr<GameObject>>& Roots() const { return roots; }
    // The first live root with this name, or null.
    GameObject* FindRoot(std::string_view objectName) const;

private:
    friend class World;
    friend class GameObject;
    friend class Transform;
    friend class SceneBuilder;
    std::string name;
    World* world;  // before the roots: still readable while they are destroyed
    std::vector<std::unique_ptr<GameObject>> roots;
    bool loaded = false;
};

}  // namespace engine
