// GameObject: a named, tagged node of a scene. It owns its children and its components;
// the transform is always its first component.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {

class Scene;
class World;

class GameObject : public Object {
    // What every frame reads of every object (its activity in the component walks, its parent
    // for each transform) comes first, beside the object's header, in one cache line.
    bool activeSelf = true;
    bool activeInHierarchy = true;
    bool live = false;           // false while a scene or prefab is still being built: no lifecycle calls yet
    bool destroyCalled = false;  // its subtree's OnDestroy ran; it is freed at the end of the batch
    bool freeing = false;        // taken out of its list to be freed on its own, not with an ancestor
    Transform* transform = nullptr;
    GameObject* parent = nullptr;
    Scene* scene = nullptr;

public:
    explicit GameObject(std::string name = "GameObject");
    ~GameObject() override;

    std::string name;
    std::string tag = "Untagged";

    Transform& GetTransform() const { return *transform; }
    Scene* GetScene() const { return scene; }
    // The world of its scene; null only while it belongs to no scene.
    World* GetWorld() const;
    GameObject* Parent() const { return parent; }
    const std::vector<std::unique_ptr<GameObject>>& Children() const { return children; }
    const std::vector<std::unique_ptr<Component>>& Components() const { return components; }
    bool CompareTag(std::string_view value) const { return tag == value; }

    bool ActiveSelf() const { return activeSelf; }
    // Active itself and every ancestor active; kept up to date as objects are activated,
    // deactivated and re-parented, so reading it costs nothing.
    bool ActiveInHierarchy() const { return activeInHierarchy; }
    void SetActive(bool value);

    template <typename T, typename... Args>
    T* AddComponent(Args&&... args) {
        auto component = Component::Make<T>(std::forward<Args>(args)...);
        T* raw = component.get();
        Attach(std::move(component));
        return raw;
    }
    Component* AddComponent(std::unique_ptr<Component> component) {
        Component* raw = component.get();
        Attach(std::move(component));
        return raw;
    }
    // Swaps the transform for a derived kind (a RectTransform, say), keeping its local values
    // and its place as the first component.
    Transform* ReplaceTransform(std::unique_ptr<Transform> replacement);

    // Components match by dynamic type, so a query for a base type finds derived ones.
    template <typename T>
    T* GetComponent() const {
        for (const auto& c : components)
            if (!c->IsDestroyed())
                if (T* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <typename T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (const auto& c : components)
            if (!c->IsDestroyed())
                if (T* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        return out;
    }
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !ActiveInHierarchy()) return nullptr;
        if (T* t = GetComponent<T>()) return t;
        for (const auto& child : children)
            if (T* t = child->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    // Depth-first, this object first; inactive objects are skipped unless asked for.
    template <typename T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren<T>(out, includeInactive);
        return out;
    }
    template <typename T>
    T* GetComponentInParent() const {
        for (const GameObject* o = this; o; o = o->parent)
            if (T* t = o->GetComponent<T>()) return t;
        return nullptr;
    }

private:
    friend class World;
    friend class Transform;
    friend class Component;
    friend class SceneBuilder;

    template <typename T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (IsDestroyed() || (!includeInactive && !ActiveInHierarchy())) return;
        for (const auto& c : components)
            if (!c->IsDestroyed())
                if (T* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        for (const auto& child : children) child->CollectInChildren<T>(out, includeInactive);
    }

    void Attach(std::unique_ptr<Component> component);
    // Runs Awake/OnEnable (or OnDisable) for this subtree after its active-in-hierarchy changed.
    void PropagateActivation(bool nowActive);
    void SetSceneRecursive(Scene* newScene);
    // Works activeInHierarchy out again here and below after activeSelf or the parent changed;
    // where it comes out as it was, the objects below are unchanged too and are not visited.
    void RefreshActiveInHierarchy();
    // Sets parent, and the transform's copy of the parent's transform with it.
    void SetParentObject(GameObject* newParent);

    std::vector<std::unique_ptr<GameObject>> children;
    std::vector<std::unique_ptr<Component>> components;
};

template <typename T>
T* Component::GetComponent() const {
    return gameObject->GetComponent<T>();
}

}  // namespace engine
