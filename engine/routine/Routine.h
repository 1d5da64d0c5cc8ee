// Routine: a move-only C++20 coroutine for timed steps. Starting one runs its first step at
// once; each co_await waits for the next frame, seconds of scaled or real time, a condition,
// another routine or a tween. Only the world's routine phase resumes routines.
//
//   Routine Blink(Handle<GameObject> target) {
//       co_await WaitSeconds(0.5f);
//       if (auto* o = target.Get()) o->SetActive(false);
//   }
#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <utility>

namespace engine {

class Routine;

namespace detail {

struct RoutineWait {
    enum class Kind { None, Frame, ScaledSeconds, RealSeconds, Condition };
    Kind kind = Kind::None;
    int64_t startFrame = 0;
    double target = 0.0;
    std::function<bool()> condition;
    bool Ready() const;
    // For every kind but Condition: whether a wait of that kind has come, from its two values
    // alone, so a copy of them can answer without the routine.
    static bool TimedReady(Kind kind, int64_t startFrame, double target);
};

struct RoutinePromise {
    RoutineWait wait;
    std::unique_ptr<Routine> child;  // the routine this one awaits, stepped in its place
    std::exception_ptr childException;  // what ended the awaited routine, rethrown here
    std::exception_ptr exception;

    Routine get_return_object();
    std::suspend_never initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() noexcept {}
    void unhandled_exception() noexcept { exception = std::current_exception(); }
};

}  // namespace detail

class [[nodiscard]] Routine {
public:
    using promise_type = detail::RoutinePromise;

    Routine() = default;
    explicit Routine(std::coroutine_handle<promise_type> h) : handle(h) {}
    Routine(Routine&& other) noexcept : handle(std::exchange(other.handle, {})) {}
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    bool IsDone() const { return !handle || handle.done(); }
    // Resumes when what it waits for has come; true once finished.
    bool Step();
    // The exception that ended the routine, if one did.
    std::exception_ptr Exception() const;
    // What the suspended routine waits for when that is not another routine; null otherwise
    // (and when it has finished).
    const detail::RoutineWait* OwnWait() const;

    // Awaiting a routine: continues at once if it has already finished.
    struct Awaiter {
        std::unique_ptr<Routine> child;
        detail::RoutinePromise* parent = nullptr;
        bool await_ready() const noexcept { return child->IsDone(); }
        void await_suspend(std::coroutine_handle<promise_type> h) noexcept {
            parent = &h.promise();
            parent->child = std::move(child);
        }
        void await_resume();
    };
    Awaiter operator co_await() && { return Awaiter{std::make_unique<Routine>(std::move(*this))}; }

private:
    std::coroutine_handle<promise_type> handle;
};

namespace detail {
struct WaitAwaiter {
    RoutineWait wait;
    bool await_ready() const;
    void await_suspend(std::coroutine_handle<RoutinePromise> h) { h.promise().wait = std::move(wait); }
    void await_resume() const noexcept {}
};
}  // namespace detail

// Resumes in the next frame's routine phase.
detail::WaitAwaiter NextFrame();
// Scaled seconds; 0 or less waits one frame. A time scale of 0 holds it.
detail::WaitAwaiter WaitSeconds(float seconds);
// Real seconds, unaffected by the time scale.
detail::WaitAwaiter WaitRealSeconds(float seconds);
// Continues at once when the condition already holds; otherwise checked once per frame.
detail::WaitAwaiter WaitUntil(std::function<bool()> condition);

}  // namespace engine
