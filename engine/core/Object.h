// Base of everything a Handle can refer to: game objects and components.
// Each live object owns one slot of the process-wide registry; a handle is that slot's
// index plus the generation the slot had when the handle was made.
#pragma once

#include <cstdint>
#include <vector>

namespace engine {

class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    // True from the moment Destroy is asked for (the object itself goes at the end of the frame).
    bool IsDestroyed() const { return destroyPending; }

    uint32_t SlotIndex() const { return slotIndex; }
    uint32_t SlotGeneration() const { return slotGeneration; }

protected:
    friend class World;
    friend class GameObject;
    void MarkDestroyed();

private:
    uint32_t slotIndex = 0;
    uint32_t slotGeneration = 0;
    bool destroyPending = false;
};

// Slot table behind handles. Only Object registers and releases slots.
class ObjectRegistry {
public:
    static Object* Resolve(uint32_t index, uint32_t generation);
    static uint32_t LiveCount();
    // Changes whenever an object is marked destroyed or freed, that is whenever a handle that
    // resolved may stop resolving: lists that check handles can skip the check while it holds.
    static uint64_t Endings() { return endings; }

private:
    friend class Object;
    static inline uint64_t endings = 0;
    struct Slot {
        Object* object = nullptr;
        uint32_t generation = 1;
    };
    static std::vector<Slot>& Slots();
    static std::vector<uint32_t>& FreeList();
};

inline void Object::MarkDestroyed() {
    destroyPending = true;
    ++ObjectRegistry::endings;
}

}  // namespace engine
