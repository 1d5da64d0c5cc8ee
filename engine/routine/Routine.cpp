// Routine stepping and the wait awaitables.
#include "engine/routine/Routine.h"

#include "engine/core/Time.h"

namespace engine {

namespace detail {

// The seconds kinds also need a later frame, so a wait of 0 seconds, whose target is met at once,
// still holds until the frame after it was made. The slack lets a clock that falls short of the
// target by rounding count as there.
bool RoutineWait::TimedReady(Kind kind, int64_t startFrame, double target) {
    switch (kind) {
        case Kind::None: return true;
        case Kind::Frame: return Time::FrameCount() > startFrame;
        case Kind::ScaledSeconds: return Time::FrameCount() > startFrame && Time::TimeSinceStart() + Time::TIME_SLACK >= target;
        case Kind::RealSeconds: return Time::FrameCount() > startFrame && Time::RealtimeSinceStartup() + Time::TIME_SLACK >= target;
        case Kind::Condition: return true;
    }
    return true;
}

bool RoutineWait::Ready() const {
    // An empty function counts as not ready; calling one would throw std::bad_function_call.
    if (kind == Kind::Condition) return condition && condition();
    return TimedReady(kind, startFrame, target);
}

Routine RoutinePromise::get_return_object() {
    return Routine(std::coroutine_handle<RoutinePromise>::from_promise(*this));
}

// Only a condition can skip the suspension. Time waits always suspend, since they need a later
// frame anyway.
bool WaitAwaiter::await_ready() const { return wait.kind == RoutineWait::Kind::Condition && wait.Ready(); }

}  // namespace detail

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (handle) handle.destroy();
        // Emptying the source leaves one owner for the coroutine frame, so it is destroyed once.
        handle = std::exchange(other.handle, {});
    }
    return *this;
}

Routine::~Routine() {
    if (handle) handle.destroy();
}

bool Routine::Step() {
    // Resuming a coroutine at its final suspend point is undefined behaviour, so a finished or
    // empty routine stops here.
    if (IsDone()) return true;
    auto& promise = handle.promise();
    if (promise.child) {
        if (!promise.child->Step()) return false;
        // Taken before the reset, which destroys the child and the promise that holds its
        // exception. The parent then resumes in this same call, without losing a frame.
        promise.childException = promise.child->Exception();
        promise.child.reset();
    } else if (!promise.wait.Ready()) {
        return false;
    }
    // Cleared before the resume, because the next co_await stores its new wait in the promise
    // during it; clearing afterwards would wipe that wait out.
    promise.wait = {};
    handle.resume();
    return handle.done();
}

const detail::RoutineWait* Routine::OwnWait() const {
    if (IsDone() || handle.promise().child) return nullptr;
    return &handle.promise().wait;
}

std::exception_ptr Routine::Exception() const { return handle ? handle.promise().exception : nullptr; }

void Routine::Awaiter::await_resume() {
    // A child that had finished before the co_await never left this awaiter, so its exception is
    // read directly. Otherwise await_suspend moved it to the parent, and Step left its exception
    // in childException; the exchange empties that so a later await does not throw it again.
    std::exception_ptr failure = child ? child->Exception() : nullptr;
    if (!child && parent) failure = std::exchange(parent->childException, nullptr);
    if (failure) std::rethrow_exception(failure);
}

detail::WaitAwaiter NextFrame() {
    detail::RoutineWait w;
    w.kind = detail::RoutineWait::Kind::Frame;
    w.startFrame = Time::FrameCount();
    return {std::move(w)};
}

detail::WaitAwaiter WaitSeconds(float seconds) {
    detail::RoutineWait w;
    w.kind = detail::RoutineWait::Kind::ScaledSeconds;
    w.startFrame = Time::FrameCount();
    // A negative time becomes 0, leaving only the frame check to hold the routine.
    w.target = Time::TimeSinceStart() + (seconds > 0.0f ? seconds : 0.0f);
    return {std::move(w)};
}

detail::WaitAwaiter WaitRealSeconds(float seconds) {
    detail::RoutineWait w;
    w.kind = detail::RoutineWait::Kind::RealSeconds;
    w.startFrame = Time::FrameCount();
    w.target = Time::RealtimeSinceStartup() + (seconds > 0.0f ? seconds : 0.0f);
    return {std::move(w)};
}

detail::WaitAwaiter WaitUntil(std::function<bool()> condition) {
    detail::RoutineWait w;
    w.kind = detail::RoutineWait::Kind::Condition;
    w.condition = std::move(condition);
    return {std::move(w)};
}

}  // namespace engine
