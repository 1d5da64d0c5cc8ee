// Handle<T>: a reference to a game object or component that is safe to keep across frames.
// A destroyed or destroy-pending target reads as null.
#pragma once

#include <cstdint>
#include <functional>

#include "engine/core/Object.h"

namespace engine {

template <typename T>
class Handle {
public:
    Handle() = default;
    Handle(std::nullptr_t) {}
    Handle(const T* object) {  // NOLINT: implicit on purpose, like a pointer
        if (object) {
            index = object->SlotIndex();
            generation = object->SlotGeneration();
        }
    }
    template <typename U>
        requires std::is_base_of_v<T, U>
    Handle(const Handle<U>& other) : index(other.RawIndex()), generation(other.RawGeneration()) {}

    // The live target, or null when it is gone or going.
    T* Get() const {
        Object* object = ObjectRegistry::Resolve(index, generation);
        if (!object || object->IsDestroyed()) return nullptr;
        return dynamic_cast<T*>(object);
    }
    T* operator->() const { return Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool IsNull() const { return Get() == nullptr; }
    // True when the handle was never set (a set handle whose target died is not "unset").
    bool IsUnset() const { return index == 0; }
    void Reset() { index = 0; generation = 0; }

    template <typename U>
    bool operator==(const Handle<U>& other) const {
        return index == other.RawIndex() && generation == other.RawGeneration();
    }
    bool operator==(const T* object) const { return *this == Handle<T>(object); }

    uint32_t RawIndex() const { return index; }
    uint32_t RawGeneration() const { return generation; }

private:
    uint32_t index = 0;
    uint32_t generation = 0;
};

}  // namespace engine
