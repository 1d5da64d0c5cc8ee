// Component enable state and the link to its world.
#include "engine/core/Component.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/assets/Fields.h"
#include "engine/routine/RoutineRunner.h"

namespace engine {

// Keeps a component's enabled flag in step with its lifecycle calls, and reaches the world through
// its object. The destructor unregisters the component only while its object still leads to a
// world.
Component::~Component() {
    if (World* world = GetWorld()) world->UnregisterComponent(this);
}

World* Component::GetWorld() const { return gameObject ? gameObject->GetWorld() : nullptr; }

Transform& Component::GetTransform() const { return gameObject->GetTransform(); }

void Component::SetEnabled(bool value) {
    if (enabled == value) return;
    enabled = value;
    // The flag is already stored, so a component enabled on an inactive object gets its OnEnable
    // when the object is activated.
    if (!gameObject || !gameObject->live || !gameObject->ActiveInHierarchy() || IsDestroyed()) return;
    if (value) {
        if (!onEnableCalled) {
            // Set before the call, so that disabling the component from inside OnEnable still runs
            // OnDisable.
            onEnableCalled = true;
            OnEnable();
        }
        if (!started) GetWorld()->QueueStart(this);
    } else if (onEnableCalled) {
        onEnableCalled = false;
        OnDisable();
    }
}

RoutineHandle Component::StartRoutine(Routine routine) {
    return GetWorld()->Routines().Start(std::move(routine), this);
}

void Component::Serialize(Fields&) {}

}  // namespace engine
