// Registry slots: a freed slot bumps its generation so stale handles read null.
#include "engine/core/Object.h"

namespace engine {

// Keeps the table that turns a handle's index and generation back into an object pointer.
// Constructing an Object takes the most recently freed slot, or appends one, and copies the slot's
// generation; destroying it empties the slot and returns its index to the free list. Resolve
// yields a pointer only while both numbers still match.
std::vector<ObjectRegistry::Slot>& ObjectRegistry::Slots() {
    static std::vector<Slot> slots(1);  // slot 0 is never used: a zero handle is null
    return slots;
}

std::vector<uint32_t>& ObjectRegistry::FreeList() {
    static std::vector<uint32_t> freeList;
    return freeList;
}

Object* ObjectRegistry::Resolve(uint32_t index, uint32_t generation) {
    auto& slots = Slots();
    if (index == 0 || index >= slots.size()) return nullptr;
    const Slot& slot = slots[index];
    if (slot.generation != generation || !slot.object) return nullptr;
    return slot.object;
}

uint32_t ObjectRegistry::LiveCount() {
    // Slot 0 is left out of the count: 6 slots with 2 free means 3 live objects.
    return static_cast<uint32_t>(Slots().size() - 1 - FreeList().size());
}

Object::Object() {
    auto& slots = ObjectRegistry::Slots();
    auto& freeList = ObjectRegistry::FreeList();
    if (!freeList.empty()) {
        slotIndex = freeList.back();
        freeList.pop_back();
    } else {
        slotIndex = static_cast<uint32_t>(slots.size());
        slots.push_back({});
    }
    slots[slotIndex].object = this;
    slotGeneration = slots[slotIndex].generation;
}

Object::~Object() {
    auto& slot = ObjectRegistry::Slots()[slotIndex];
    slot.object = nullptr;
    // The next object in this slot starts with the raised number, so a handle to the old one can't
    // resolve to its successor.
    ++slot.generation;
    ++ObjectRegistry::endings;
    ObjectRegistry::FreeList().push_back(slotIndex);
}

}  // namespace engine
