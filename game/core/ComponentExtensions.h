// Small generic helpers over scene objects.
#pragma once

#include "engine/core/GameObject.h"

namespace game {

// The first enabled T on the object or its active children, or null.
template <typename T>
T* GetComponentInChildrenWithEnabled(const engine::GameObject& object) {
    for (T* component : object.GetComponentsInChildren<T>(false))
        if (component->IsEnabled()) return component;
    return nullptr;
}

}  // namespace game
