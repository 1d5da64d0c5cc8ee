// Base of scene components that act as services. Instance() returns the cached component or,
// when none is cached or it went with its scene, the first active one in the loaded scenes.
// It never creates one: callers must handle null ("absent").
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/World.h"

namespace game {

template <typename T>
class SingletonComponent : public engine::Component {
public:
    static T* Instance() {
        if (T* cached = instance.Get()) return cached;
        engine::World* world = engine::World::Current();
        T* found = world ? world->FindFirstActive<T>() : nullptr;
        instance = engine::Handle<T>(found);
        return found;
    }

private:
    static inline engine::Handle<T> instance;
};

}  // namespace game
