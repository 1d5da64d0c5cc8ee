// WorldSystems: the state that the folders above core keep for one world (its physics,
// navigation, animation, particles, UI registries), at most one object of each type. Core knows
// these objects only by their type; the folder that defines a type makes and uses it.
#pragma once

#include <cstddef>
#include <memory>
#include <typeindex>
#include <typeinfo>
#include <utility>
#include <vector>

namespace engine {

class WorldSystems {
public:
    WorldSystems() = default;
    ~WorldSystems() { Clear(); }
    WorldSystems(const WorldSystems&) = delete;
    WorldSystems& operator=(const WorldSystems&) = delete;

    template <typename T>
    T* Find() const {
        for (const Slot& slot : slots)
            if (slot.type == typeid(T)) return static_cast<T*>(slot.object.get());
        return nullptr;
    }

    // Takes the one T of this set; there must not be one yet.
    template <typename T>
    T& Add(std::unique_ptr<T> object) {
        T* raw = object.release();
        slots.push_back(Slot{typeid(T), Owned(raw, [](void* p) { delete static_cast<T*>(p); })});
        return *raw;
    }

    size_t Count() const { return slots.size(); }

    // Newest first. Each one leaves the set before it is destroyed, so a destructor that looks
    // for another type finds only the ones still whole.
    void Clear() {
        while (!slots.empty()) {
            Owned doomed = std::move(slots.back().object);
            slots.pop_back();
            doomed.reset();
        }
    }

private:
    using Owned = std::unique_ptr<void, void (*)(void*)>;
    struct Slot {
        std::type_index type;
        Owned object;
    };
    std::vector<Slot> slots;  // creation order; a handful, so a walk beats a hash
};

}  // namespace engine
