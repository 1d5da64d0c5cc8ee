// Resuming routines and ending them with their owners.
#include "engine/routine/RoutineRunner.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace engine {

namespace {
void ReportFailure(const Routine& routine) {
    std::exception_ptr failure = routine.Exception();
    if (!failure) return;
    try {
        std::rethrow_exception(failure);
    } catch (const std::exception& e) {
        Log::Error("Routine ended by an exception: {0}", e.what());
    } catch (...) {
        Log::Error("Routine ended by an unknown exception");
    }
}

// Bumped by every Dispose, of any runner's routine.
uint64_t g_disposals = 0;

uint64_t Endings() { return ObjectRegistry::Endings() + g_disposals; }
}  // namespace

bool RoutineHandle::IsRunning() const {
    auto e = entry.lock();
    return e && !e->disposed && !e->routine.IsDone() && (!e->owned || e->owner.Get());
}

void RoutineHandle::Dispose() {
    if (auto e = entry.lock()) {
        e->disposed = true;
        ++g_disposals;
    }
}

ScopedRoutine& ScopedRoutine::operator=(ScopedRoutine&& other) noexcept {
    if (this != &other) {
        handle.Dispose();
        handle = std::exchange(other.handle, {});
    }
    return *this;
}

void RoutineRunner::Running::CopyWait(const Routine& routine) {
    const detail::RoutineWait* wait = routine.OwnWait();
    timed = wait && wait->kind != detail::RoutineWait::Kind::Condition;
    if (!timed) return;
    waitKind = wait->kind;
    waitFrame = wait->startFrame;
    waitTarget = wait->target;
}

RoutineHandle RoutineRunner::Start(Routine routine, const Object* owner) {
    if (routine.IsDone()) {
        ReportFailure(routine);
        return {};
    }
    auto entry = std::make_shared<RoutineHandle::Entry>();
    entry->routine = std::move(routine);
    entry->owned = owner != nullptr;
    entry->owner = Handle<Object>(owner);
    if (IsDead(*entry)) mayHaveDead = true;  // an owner already going
    Running& added = running.emplace_back();
    added.entry = entry;
    added.CopyWait(entry->routine);
    return RoutineHandle(entry);
}

bool RoutineRunner::IsDead(const RoutineHandle::Entry& entry) const {
    return entry.disposed || (entry.owned && !entry.owner.Get());
}

// A routine whose copied wait has not come is passed over before its entry is read: whether it
// is dead makes no difference to it, as neither is resumed, and a time wait asks nothing of the
// routine's own code. The entries themselves stay where they are while routines run (only Start
// adds to the list, at its end, and only PurgeDead takes from it).
void RoutineRunner::Update() {
    // Routines started during this walk wait for the next frame: only the snapshot runs.
    const size_t count = running.size();
    for (size_t i = 0; i < count; ++i) {
        const Running& r = running[i];
        if (r.timed && !detail::RoutineWait::TimedReady(r.waitKind, r.waitFrame, r.waitTarget)) continue;
        RoutineHandle::Entry& entry = *r.entry;
        if (IsDead(entry)) continue;
        if (entry.routine.Step()) {
            ReportFailure(entry.routine);
            entry.disposed = true;
            mayHaveDead = true;
        }
        running[i].CopyWait(entry.routine);  // the step may have moved the list
    }
    PurgeDead();
}

void RoutineRunner::PurgeDead() {
    const uint64_t endings = Endings();
    if (!mayHaveDead && endings == seenEndings) return;
    seenEndings = endings;
    mayHaveDead = false;
    // Move dead entries out first: destroying a routine frame may start or end others.
    std::vector<std::shared_ptr<RoutineHandle::Entry>> dead;
    size_t kept = 0;
    for (size_t i = 0; i < running.size(); ++i) {
        if (IsDead(*running[i].entry)) {
            dead.push_back(std::move(running[i].entry));
            continue;
        }
        if (kept != i) running[kept] = std::move(running[i]);
        ++kept;
    }
    running.erase(running.begin() + static_cast<std::ptrdiff_t>(kept), running.end());
}

}  // namespace engine
