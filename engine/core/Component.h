// Component: behaviour attached to a GameObject, called by the world at fixed moments.
// Lifecycle: Awake on the first activation, OnEnable/OnDisable with the active state, Start
// once before the first Update (only while active), Update/FixedUpdate/LateUpdate while
// active and enabled, OnDestroy at the deferred destroy.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Object.h"
#include "engine/routine/RoutineRunner.h"

namespace engine {

class GameObject;
class Transform;
class World;
class Collider;
class Fields;

// The per-frame hooks the world calls on components, one walk per phase.
enum class FrameHook : uint8_t { FixedUpdate, Update, LateUpdate };
inline constexpr size_t FRAME_HOOK_COUNT = 3;
constexpr uint8_t HookBit(FrameHook hook) { return static_cast<uint8_t>(1u << static_cast<unsigned>(hook)); }
inline constexpr uint8_t ALL_FRAME_HOOKS = 0b111;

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
    bool IsActiveAndEnabled() const { return enabled && !IsDestroyed() && gameObject && objectActive; }

    // Starts a routine owned by this component: it ends, without resuming, when the
    // component or its object is destroyed. The first step runs at once.
    RoutineHandle StartRoutine(Routine routine);

    // Reads (or writes) the component's editor-set fields. Unknown keys are errors.
    virtual void Serialize(Fields& fields);

    // Makes a T whose frame hooks are worked out from its class (see FrameHooksOf), so the
    // world walks it only in the phases whose hook T overrides. AddComponent<T> and the
    // registered factories make components this way.
    template <typename T, typename... Args>
    static std::unique_ptr<T> Make(Args&&... args);
    // The hooks (HookBit) of T's class that are not Component's own: the compiler tells, from
    // what &T::Update names, so an override cannot be missed. A name it cannot see from here (a
    // private override, an overloaded or ambiguous one) counts as overridden.
    template <typename T>
    static constexpr uint8_t FrameHooksOf();
    // The hooks the world calls this component for. A component made other than by Make (a
    // plain make_unique) was not looked at and is called for all of them, which is always right.
    uint8_t FrameHooks() const { return frameHooks & ALL_FRAME_HOOKS; }
    bool FrameHooksFromClass() const { return (frameHooks & HOOKS_FROM_CLASS) != 0; }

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
    // The flags first: they fill the room the object's header leaves, so the walks' checks and
    // the object pointer share its cache line.
    bool enabled = true;
    bool awoken = false;
    bool started = false;
    bool onEnableCalled = false;  // OnEnable ran and OnDisable has not yet
    bool destroyCalled = false;   // its OnDestroy ran; it is freed at the end of the batch
    // Its object's active-in-hierarchy, kept here by the object (set with gameObject, and again
    // whenever it changes) so the walks read the component alone.
    bool objectActive = true;
    static constexpr uint8_t HOOKS_FROM_CLASS = 0x80;  // with the hook bits: Make looked at the class
    uint8_t frameHooks = ALL_FRAME_HOOKS;
    GameObject* gameObject = nullptr;
    static constexpr uint32_t UNLISTED = UINT32_MAX;
    uint32_t worldIndex = UNLISTED;
    uint32_t hookIndex[FRAME_HOOK_COUNT] = {UNLISTED, UNLISTED, UNLISTED};
};

// True when T's hook is Component's own: the name found in T is Component's, with its type.
template <typename T>
concept InheritsFixedUpdate = std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>;
template <typename T>
concept InheritsUpdate = std::is_same_v<decltype(&T::Update), void (Component::*)()>;
template <typename T>
concept InheritsLateUpdate = std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>;

template <typename T>
constexpr uint8_t Component::FrameHooksOf() {
    static_assert(std::is_base_of_v<Component, T>);
    uint8_t hooks = 0;
    if constexpr (!InheritsFixedUpdate<T>) hooks |= HookBit(FrameHook::FixedUpdate);
    if constexpr (!InheritsUpdate<T>) hooks |= HookBit(FrameHook::Update);
    if constexpr (!InheritsLateUpdate<T>) hooks |= HookBit(FrameHook::LateUpdate);
    return hooks;
}

template <typename T, typename... Args>
std::unique_ptr<T> Component::Make(Args&&... args) {
    auto made = std::make_unique<T>(std::forward<Args>(args)...);
    Component& base = *made;
    base.frameHooks = FrameHooksOf<T>() | HOOKS_FROM_CLASS;
    return made;
}

}  // namespace engine
