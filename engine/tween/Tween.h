// Tween: a cheap, copyable handle to one running tween (all copies share its state). Made by
// the factories of engine/tween/Tweens.h, advanced by the world's TweenRunner on scaled time.
//
//   Tween t = Tweens::LocalMoveZ(door, z + 1.5f, 0.3f).SetEase(Ease::InOutQuad);
//   co_await t;  // in a routine: continues once it has completed or been killed
//
// Callbacks run inside the tween phase of the frame. A callback may start or kill tweens,
// this one included; it should capture handles, not pointers to things that can die first.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "engine/core/Handle.h"
#include "engine/routine/Routine.h"
#include "engine/tween/Ease.h"

namespace engine {

class TweenRunner;

enum class LoopType { Restart, Yoyo };
// Fast: the shortest way to the end rotation. FastBeyond360: the whole difference of the
// Euler angles, so (0, 719, 0) from rest spins two full turns less one degree.
enum class RotateMode { Fast, FastBeyond360 };

namespace detail {

// What a tween writes: start values are read when it begins to play, then each update writes
// the value at the eased progress (0 = start, 1 = end; overshooting eases go beyond).
class TweenTrack {
public:
    // Room a runner keeps beside each play for a small track (see CopyInto).
    static constexpr size_t LOCAL_ROOM = 48;

    virtual ~TweenTrack() = default;
    virtual void Begin() = 0;
    // lookAhead: paths' orientation look-ahead as a fraction of the length; < 0 off.
    virtual void Apply(float eased, float lookAhead) = 0;
    // A track of at most LOCAL_ROOM bytes (alignment 16) whose members hold no resource and whose
    // copy behaves as the original copies itself to where and returns the copy; others return
    // null. A runner keeps such copies beside the plays, so a frame reads no separate block.
    virtual TweenTrack* CopyInto(void* /*where*/) const { return nullptr; }
};

// The fields a frame reads and writes. While the tween is in a runner's list they sit there, by
// value and side by side with the other tweens', so a frame walks one array and touches the
// shared part (callbacks, the track's owner) only to call a callback.
struct TweenPlay {
    float duration = 0.0f;           // seconds of one loop
    float delay = 0.0f;              // seconds before the first loop plays
    float elapsed = 0.0f;            // scaled seconds since creation, the delay included
    float lookAhead = -1.0f;         // paths: orientation look-ahead as a fraction of the length; < 0 off
    int64_t createdFrame = 0;        // not advanced in the frame it was made in
    int loops = 1;                   // -1: forever
    Ease ease = DEFAULT_EASE;
    LoopType loopType = LoopType::Restart;
    bool active = true;
    bool started = false;
    bool completed = false;
    bool finishing = false;          // inside Finish: later kills are ignored
    bool hasOnUpdate = false;
    Handle<Object> target;           // what the track writes to (unset for free value tweens)
    Handle<Object> link;             // set by SetLink
    TweenTrack* track = nullptr;     // owned by the tween's TweenState

    bool TargetsAlive() const;
    bool IsRunning() const { return active && TargetsAlive(); }
    // The progress the last loop ends on.
    float FinalProgress() const;
};

// The part of a tween its handles share. Its play lives in the runner's list from Add until the
// tween leaves the list, and here before and after (runner null).
struct TweenState {
    std::unique_ptr<TweenTrack> track;
    std::function<void()> onUpdate;
    std::function<void()> onComplete;
    TweenRunner* runner = nullptr;
    uint32_t slot = 0;    // where the runner keeps the play
    bool queued = false;  // in the runner's list of tweens made since its last walk began
    TweenPlay play;

    TweenPlay& Play();
    const TweenPlay& Play() const { return const_cast<TweenState*>(this)->Play(); }
    // One frame of scaled time for the play p (this state's): delay, loops, the write, OnUpdate,
    // completion.
    void Advance(TweenPlay& p, float deltaTime);
    // Ends the tween. With complete (and a live target) the end value is written, then
    // OnUpdate and OnComplete run; otherwise nothing more is written or called.
    void Finish(bool complete);
    // Drops the track and callbacks (they may hold handles to the tween itself).
    void Release();

private:
    void BeginOnce(TweenPlay& p);
};

}  // namespace detail

class Tween {
public:
    Tween() = default;
    explicit Tween(std::shared_ptr<detail::TweenState> s) : state(std::move(s)) {}

    Tween& SetEase(Ease ease);
    // count: how many times it plays (-1 forever). Yoyo plays every second loop backwards.
    Tween& SetLoops(int count, LoopType type = LoopType::Restart);
    Tween& SetDelay(float seconds);
    // Path tweens: turn the target to look at the point lookAhead (a fraction of the path's
    // length) further along. Other tweens ignore it.
    Tween& SetLookAt(float lookAhead);
    Tween& OnUpdate(std::function<void()> callback);
    Tween& OnComplete(std::function<void()> callback);
    // Kills the tween, without completion, once target is destroyed or destroy-pending.
    // Factories that take a transform link to it by themselves. Null removes the link.
    Tween& SetLink(const Object* target);

    // complete: jump to the end value and run OnComplete; otherwise stop where it is.
    void Kill(bool complete = false);
    bool IsActive() const;
    bool IsComplete() const;
    // Scaled seconds since it was made, the delay included.
    float Elapsed() const;
    bool IsValid() const { return state != nullptr; }

    // co_await tween: continues at once when it has already ended, otherwise in the routine
    // phase of the frame after it completes or is killed.
    detail::WaitAwaiter operator co_await() const;

private:
    std::shared_ptr<detail::TweenState> state;
};

}  // namespace engine
