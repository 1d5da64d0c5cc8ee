// Component: behaviour attached to a GameObject, called by the world at fixed moments.
// Lifecycle: Awake on the first activation, OnEnable/OnDisable with the active state, Start
// once before the first Update (only while active), Update/FixedUpdate/LateUpdate while
// active and enabled, OnDestroy at the deferred destroy.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/routine/RoutineRunner.h"

namespace engine {

class GameObject;
class Transform;
class World;
class Collider;
class Fields;

class Component : public Object {
public:
    Component() = default;
    ~Component() override;

    GameObject& GetGameObject() const { return *gameObject; }
    // The world of its object (whose physics, navigation, animation, particles and UI it
    // registers with); null while the object belongs to no scene.
    World* GetWorld() const;
    Transform& GetTransform() const;
    template <typename T>
    T* GetComponent() const;

    bool IsEnabled() const { return enabled; }
    void SetEnabled(bool value);
    bool IsActiveAndEnabled() const;

    // Starts a routine owned by this component: it ends, without resuming, when the
    // component or its object is destroyed. The first step runs at once.
    RoutineHandle StartRoutine(Routine routine);

    // Reads (or writes) the component's editor-set fields. Unknown keys are errors.
    virtual void Serialize(Fields& fields);

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void FixedUpdate() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnTriggerEnter(Collider& /*other*/) {}
    virtual void OnTriggerStay(Collider& /*other*/) {}
    virtual void OnTriggerExit(Collider& /*other*/) {}

private:
    friend class GameObject;
    friend class World;
    friend class SceneBuilder;
    GameObject* gameObject = nullptr;
    bool enabled = true;
    bool awoken = false;
    bool started = false;
    bool onEnableCalled = false;  // OnEnable ran and OnDisable has not yet
    size_t worldIndex = static_cast<size_t>(-1);
};

}  // namespace engine
