// GameObject: activation, component attachment and the lifecycle calls they cause.
#include "engine/core/GameObject.h"

#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

namespace engine {

// The transform is registered with the world when the object joins a scene of it.
GameObject::GameObject(std::string objectName) : name(std::move(objectName)) {
    // The transform is the first component, and ReplaceTransform relies on finding it at the
    // front. Its links are set by hand here, as there is no scene to register with yet.
    auto t = Component::Make<Transform>();
    t->gameObject = this;
    t->objectActive = activeInHierarchy;
    transform = t.get();
    components.push_back(std::move(t));
}

GameObject::~GameObject() {
    // Children first, then components, so nothing outlives what it hangs on.
    children.clear();
    while (!components.empty()) components.pop_back();
}

World* GameObject::GetWorld() const { return scene ? &scene->GetWorld() : nullptr; }

// Works the flag out from the object's own switch and its parent, then passes it down. It stops
// where nothing changes: a child that is itself switched off stays inactive when its parent is
// switched on, and nothing below it needs a visit.
void GameObject::RefreshActiveInHierarchy() {
    const bool now = activeSelf && (!parent || parent->activeInHierarchy);
    if (now == activeInHierarchy) return;
    activeInHierarchy = now;
    for (const auto& c : components) c->objectActive = now;
    for (const auto& child : children) child->RefreshActiveInHierarchy();
}

// The state is brought up to date before any callback runs, so Awake and OnEnable see it.
void GameObject::SetActive(bool value) {
    if (activeSelf == value) return;
    bool parentActive = !parent || parent->ActiveInHierarchy();
    activeSelf = value;
    RefreshActiveInHierarchy();
    // Under an inactive parent the switch changes nothing in the hierarchy, so no lifecycle calls
    // are due.
    if (live && parentActive && !IsDestroyed()) PropagateActivation(value);
}

void GameObject::PropagateActivation(bool nowActive) {
    World* world = GetWorld();
    // Snapshot: lifecycle calls may add components or children.
    std::vector<Handle<Component>> snapshot;
    for (const auto& c : components) snapshot.emplace_back(c.get());
    for (const auto& handle : snapshot) {
        // Looked up again each turn, because an earlier callback may have removed this component.
        Component* c = handle.Get();
        if (!c) continue;
        if (nowActive) {
            if (!c->awoken) {
                c->awoken = true;
                c->Awake();
            }
            // Awake may have disabled or destroyed the component or switched the object off, so
            // all of this is checked after it. onEnableCalled prevents a second OnEnable when a
            // nested activation has already made the call.
            if (c->enabled && !c->onEnableCalled && !c->IsDestroyed() && ActiveInHierarchy()) {
                c->onEnableCalled = true;
                c->OnEnable();
            }
            if (c->enabled && !c->started && world) world->QueueStart(c);
        } else if (c->onEnableCalled) {
            c->onEnableCalled = false;
            c->OnDisable();
        }
    }
    std::vector<Handle<GameObject>> kids;
    for (const auto& child : children) kids.emplace_back(child.get());
    for (const auto& handle : kids) {
        GameObject* child = handle.Get();
        // A child switched off by itself was inactive before and still is, so its subtree gets no
        // calls.
        if (child && child->activeSelf && child->live) child->PropagateActivation(nowActive);
    }
}

// Takes ownership and registers the component before Awake, so Awake can already use its object
// and world. On an object that is not live or not active it stops there, and PropagateActivation
// makes the calls later.
void GameObject::Attach(std::unique_ptr<Component> component) {
    Component* raw = component.get();
    raw->gameObject = this;
    raw->objectActive = activeInHierarchy;
    components.push_back(std::move(component));
    World* world = GetWorld();
    if (world) world->RegisterComponent(raw);
    if (!live || !ActiveInHierarchy()) return;
    raw->awoken = true;
    raw->Awake();
    if (raw->enabled && !raw->IsDestroyed()) {
        raw->onEnableCalled = true;
        raw->OnEnable();
        if (world) world->QueueStart(raw);
    }
}

// Swaps the transform while keeping its parent, local values and lifecycle flags, so the new one
// is not awoken or started a second time. Everything must be copied before the old transform is
// freed; pointers to it held elsewhere are invalid afterwards.
Transform* GameObject::ReplaceTransform(std::unique_ptr<Transform> replacement) {
    Transform* raw = replacement.get();
    raw->gameObject = this;
    raw->objectActive = activeInHierarchy;
    raw->parentTransform = transform->parentTransform;
    raw->SetLocalPosition(transform->LocalPosition());
    raw->SetLocalRotation(transform->LocalRotation());
    raw->SetLocalScale(transform->LocalScale());
    raw->awoken = transform->awoken;
    raw->onEnableCalled = transform->onEnableCalled;
    raw->started = transform->started;
    components.front() = std::move(replacement);  // the old transform goes here
    transform = raw;
    for (const auto& child : children) {
        // Children's transforms hold a plain pointer to their parent's transform, which would
        // otherwise still point at the freed one.
        child->transform->parentTransform = raw;
        child->transform->DropWorldValues();  // worked out from the old one
    }
    if (World* world = GetWorld()) world->RegisterComponent(raw);
    return raw;
}

// Sets only the upward links of the object and its transform; the parent's list of children and
// the active state are not touched here.
void GameObject::SetParentObject(GameObject* newParent) {
    parent = newParent;
    transform->parentTransform = newParent ? newParent->transform : nullptr;
}

// GetWorld goes through the scene, so the whole subtree must change together; a null scene leaves
// it without a world.
void GameObject::SetSceneRecursive(Scene* newScene) {
    scene = newScene;
    for (auto& child : children) child->SetSceneRecursive(newScene);
}

}  // namespace engine
