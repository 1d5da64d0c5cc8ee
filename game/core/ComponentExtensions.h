// Small generic helpers over scene objects.
#pragma once

#include <functional>

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"

namespace game {

// The first enabled T on the object or its active children, or null.
template <typename T>
T* GetComponentInChildrenWithEnabled(const engine::GameObject& object) {
    for (T* component : object.GetComponentsInChildren<T>(false))
        if (component->IsEnabled()) return component;
    return nullptr;
}

// A callback that runs a member of `self` only while `self` lives: it holds a handle, never
// `this`, so a screen destroyed before its button's last press is simply skipped.
template <typename T>
std::function<void()> BindAlive(T* self, void (T::*method)()) {
    engine::Handle<T> handle(self);
    return [handle, method] {
        if (T* live = handle.Get()) (live->*method)();
    };
}

}  // namespace game
