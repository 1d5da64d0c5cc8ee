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
}  // namespace

bool RoutineHandle::IsRunning() const {
    auto e = entry.lock();
    return e && !e->disposed && !e->routine.IsDone() && (!e->owned || e->owner.Get());
}

void RoutineHandle::Dispose() {
    if (auto e = entry.lock()) e->disposed = true;
}

ScopedRoutine& ScopedRoutine::operator=(ScopedRoutine&& other) noexcept {
    if (this != &other) {
        handle.Dispose();
        handle = std::exchange(other.handle, {});
    }
    return *this;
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
    entries.push_back(entry);
    return RoutineHandle(entry);
}

bool RoutineRunner::IsDead(const RoutineHandle::Entry& entry) const {
    return entry.disposed || (entry.owned && !entry.owner.Get());
}

void RoutineRunner::Update() {
    // Routines started during this walk wait for the next frame: only the snapshot runs.
    size_t count = entries.size();
    for (size_t i = 0; i < count; ++i) {
        std::shared_ptr<RoutineHandle::Entry> entry = entries[i];  // kept alive while it runs
        if (IsDead(*entry)) continue;
        if (entry->routine.Step()) {
            ReportFailure(entry->routine);
            entry->disposed = true;
        }
    }
    PurgeDead();
}

void RoutineRunner::PurgeDead() {
    // Move dead entries out first: destroying a routine frame may start or end others.
    std::vector<std::shared_ptr<RoutineHandle::Entry>> dead;
    auto keep = std::stable_partition(entries.begin(), entries.end(), [this](const auto& e) { return !IsDead(*e); });
    dead.assign(std::make_move_iterator(keep), std::make_move_iterator(entries.end()));
    entries.erase(keep, entries.end());
}

}  // namespace engine
