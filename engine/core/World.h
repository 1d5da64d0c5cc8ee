// World: owns the scenes and runs the frame. One world is current at a time (the game's, or
// a test's). Components find their own world through their object's scene; the world holds
// the per-world state of the folders above core (see System).
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/FrameSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Scene.h"
#include "engine/core/WorldSystems.h"

namespace engine {

class RoutineRunner;
class TweenRunner;
struct Prefab;

// The progress of an asynchronous scene load or unload, polled by the caller.
struct SceneOperation {
    std::string sceneName;
    bool isDone = false;
    bool failed = false;  // set together with isDone when the scene could not be loaded
    std::string error;    // why, naming the file: missing, not JSON, nested too deeply, not a scene
};

class World {
public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    static World* Current();

    void RunFrame(float rawDeltaTime);

    // --- scenes ---
    Scene& CreateScene(const std::string& name);  // empty, loaded at once
    // Loads assets/Scenes/<name>.json beside the loaded scenes over the next frames. Loads
    // and unloads run one at a time in the order asked, one step per frame: a load takes two
    // steps (read, build), an unload one.
    std::shared_ptr<SceneOperation> LoadSceneAsync(const std::string& name);
    std::shared_ptr<SceneOperation> UnloadSceneAsync(const std::string& name);
    // Loads at once (boot and tools); null when it cannot be loaded, with the reason in error.
    Scene* LoadSceneNow(const std::string& name, std::string* error = nullptr);
    Scene* GetScene(std::string_view name) const;
    const std::vector<std::unique_ptr<Scene>>& Scenes() const { return scenes; }
    // New objects made without a parent go to the active scene (the first one made, by default).
    Scene* ActiveScene() const { return activeScene; }
    void SetActiveScene(Scene* scene) { activeScene = scene; }

    // --- objects ---
    GameObject* CreateGameObject(const std::string& name, Transform* parent = nullptr);
    // Copies the prefab's tree under parent (or as a root of the active scene); the root is
    // named "<name>(Clone)". Null when the prefab is malformed.
    GameObject* Instantiate(const Prefab& prefab, Transform* parent = nullptr);
    // Copies a live object's tree the same way; references inside the tree are remapped.
    GameObject* Instantiate(const GameObject& original, Transform* parent = nullptr);
    // Deferred to the end of the frame; safe to repeat. IsDestroyed is true at once.
    void Destroy(Object* object);
    void DestroyImmediateForShutdown();

    // --- queries over loaded scenes (scene load order, then creation order) ---
    template <typename T>
    T* FindFirstActive() const {
        T* found = nullptr;
        VisitActiveComponents(ComponentsOfType<T>(), [&found](Component* c) { return (found = dynamic_cast<T*>(c)) != nullptr; });
        return found;
    }
    template <typename T>
    std::vector<T*> FindAllActive() const {
        std::vector<T*> out;
        VisitActiveComponents(ComponentsOfType<T>(), [&out](Component* c) {
            if (T* t = dynamic_cast<T*>(c)) out.push_back(t);
            return false;
        });
        return out;
    }
    GameObject* FindWithTag(std::string_view tag) const;         // first active object
    GameObject* Find(std::string_view nameOrPath) const;         // first active object; "a/b" is a path

    RoutineRunner& Routines() { return *routines; }
    TweenRunner& Tweens() { return *tweens; }
    void AddSystem(FrameSystem* system);
    void RemoveSystem(FrameSystem* system);

    // --- systems owned by the world ---
    // The world's one T: state that a folder above core keeps per world (physics, navigation,
    // animation, particles, UI), made on first use. A T that is a FrameSystem takes part in the
    // frame from then on, after the systems already there. They are destroyed with the world,
    // after its objects, routines and tweens are gone, newest first.
    template <typename T>
    T& System() {
        if (T* found = owned.Find<T>()) return *found;
        T& made = owned.Add(std::make_unique<T>());
        if constexpr (std::is_base_of_v<FrameSystem, T>) AddSystem(&made);
        return made;
    }
    // The world's T, or null when none has been made: for code that must not make one.
    template <typename T>
    T* FindSystem() const {
        return owned.Find<T>();
    }
    size_t OwnedSystemCount() const { return owned.Count(); }
    // Releases cached assets nothing references, after this frame's destroys.
    void RequestReleaseUnusedAssets() { releaseAssetsRequested = true; }

    size_t ComponentCount() const { return liveComponents; }

private:
    friend class GameObject;
    friend class Component;
    friend class SceneBuilder;

    struct PendingOperation;

    // Calls visit for every live component of the list on an active object of a loaded scene,
    // scene by scene in load order, then in creation order, until visit returns true.
    template <typename Visit>
    void VisitActiveComponents(const std::vector<Component*>& list, Visit visit) const {
        for (const auto& scene : scenes) {
            if (!scene->IsLoaded()) continue;
            for (Component* c : list)
                if (c && !c->IsDestroyed() && c->GetGameObject().GetScene() == scene.get() &&
                    c->GetGameObject().ActiveInHierarchy() && visit(c))
                    return;
        }
    }

    // The registered components that are a T, in creation order. Kept per type and built again
    // on the first query after any component has come or gone, so the queries that run every
    // frame (cameras, lights, services) look at a handful of components, not at all of them.
    template <typename T>
    const std::vector<Component*>& ComponentsOfType() const {
        TypeList& list = typeLists[std::type_index(typeid(T))];
        if (list.revision != componentsRevision) {
            list.components.clear();
            for (Component* c : components)
                if (c && dynamic_cast<T*>(c)) list.components.push_back(c);
            list.revision = componentsRevision;
        }
        return list.components;
    }

    void RegisterComponent(Component* component);
    void UnregisterComponent(Component* component);
    void QueueStart(Component* component);

    template <typename Call>
    void EachRunningComponent(Call call);  // started, active and enabled, in creation order
    template <typename Call>
    void EachSystem(Call call);

    void PhaseInput();
    void PhaseSceneLoading();
    void PhaseFixedSteps();
    void PhaseStartAndUpdate();
    void PhaseRoutines();
    void PhaseAnimation();
    void PhaseLateUpdate();
    void PhaseRender();
    void PhaseDestroy();

    void StartQueuedComponents();
    void FlushDestroys();
    void DestroyNow(GameObject* object);
    void DestroyComponentNow(Component* component);
    static void CallDestroyCallbacks(GameObject& object);
    void CompactComponents();
    std::shared_ptr<SceneOperation> QueueOperation(const std::string& name, bool unload);
    bool StepOperation(PendingOperation& pending);
    bool StepUnload(SceneOperation& op);
    bool StepReadSceneFile(PendingOperation& pending);
    bool StepBuildScene(PendingOperation& pending);
    static bool FailOperation(SceneOperation& op, const std::string& why);

    std::vector<std::unique_ptr<Scene>> scenes;
    Scene* activeScene = nullptr;
    std::vector<Component*> components;  // creation order; null where one was removed
    struct TypeList {
        uint64_t revision = 0;
        std::vector<Component*> components;
    };
    mutable std::unordered_map<std::type_index, TypeList> typeLists;
    uint64_t componentsRevision = 1;  // changes whenever a component is registered or removed
    size_t liveComponents = 0;
    bool componentsDirty = false;
    std::vector<Handle<Component>> startQueue;
    std::vector<std::pair<uint32_t, uint32_t>> pendingDestroys;  // slot index + generation
    std::vector<std::unique_ptr<PendingOperation>> operations;
    std::vector<FrameSystem*> systems;
    std::unique_ptr<RoutineRunner> routines;
    std::unique_ptr<TweenRunner> tweens;
    WorldSystems owned;
    float fixedAccumulator = 0.0f;
    bool releaseAssetsRequested = false;
    World* previous = nullptr;
};

}  // namespace engine
