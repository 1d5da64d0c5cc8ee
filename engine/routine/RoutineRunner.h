// RoutineRunner: the world's list of running routines, resumed once per frame in order of
// start. A routine is owned by an object (it ends, unresumed, when the object is destroyed)
// or free, ended through its RoutineHandle. An exception ends that routine and is logged.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/routine/Routine.h"

namespace engine {

class RoutineRunner;

class RoutineHandle {
public:
    RoutineHandle() = default;
    bool IsRunning() const;
    // Ends the routine without resuming it again. Safe to repeat, and from inside the routine.
    void Dispose();

private:
    friend class RoutineRunner;
    struct Entry;
    explicit RoutineHandle(std::weak_ptr<Entry> e) : entry(std::move(e)) {}
    std::weak_ptr<Entry> entry;
};

// Ends its routine when it goes out of scope.
class ScopedRoutine {
public:
    ScopedRoutine() = default;
    ScopedRoutine(RoutineHandle h) : handle(h) {}  // NOLINT: implicit from a handle
    ScopedRoutine(ScopedRoutine&& other) noexcept : handle(std::exchange(other.handle, {})) {}
    ScopedRoutine& operator=(ScopedRoutine&& other) noexcept;
    ScopedRoutine(const ScopedRoutine&) = delete;
    ScopedRoutine& operator=(const ScopedRoutine&) = delete;
    ~ScopedRoutine() { handle.Dispose(); }
    bool IsRunning() const { return handle.IsRunning(); }
    void Dispose() { handle.Dispose(); }

private:
    RoutineHandle handle;
};

class RoutineRunner {
public:
    // Takes a routine that has already run its first step (they start when called).
    RoutineHandle Start(Routine routine, const Object* owner = nullptr);
    void Update();
    // Drops routines whose owners are gone (after destroys; they are never resumed again).
    void PurgeDead();
    size_t Count() const { return running.size(); }

private:
    // One routine of the list. When it waits for a frame or for seconds, that wait is copied
    // here, so a frame passes over a routine whose wait has not come without reading its entry
    // or its coroutine frame; a condition or another routine is asked for each frame.
    struct Running {
        std::shared_ptr<RoutineHandle::Entry> entry;
        double waitTarget = 0.0;
        int64_t waitFrame = 0;
        detail::RoutineWait::Kind waitKind = detail::RoutineWait::Kind::None;
        bool timed = false;  // the copy above holds; otherwise the routine is stepped to find out
        void CopyWait(const Routine& routine);
    };
    bool IsDead(const RoutineHandle::Entry& entry) const;
    std::vector<Running> running;
    // An entry can only die through Dispose, its owner's end or its routine's end; PurgeDead
    // looks through the list only when one of those may have happened since it last did.
    uint64_t seenEndings = 0;
    bool mayHaveDead = false;
};

struct RoutineHandle::Entry {
    Routine routine;
    Handle<Object> owner;
    bool owned = false;
    bool disposed = false;
};

}  // namespace engine
