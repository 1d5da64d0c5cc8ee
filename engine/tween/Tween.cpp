// Tween state stepping and the handle's setters.
#include "engine/tween/Tween.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/tween/TweenRunner.h"

namespace engine {

namespace detail {

bool TweenPlay::TargetsAlive() const {
    return (target.IsUnset() || target.Get()) && (link.IsUnset() || link.Get());
}

// A yoyo with an even number of loops ends where it began.
float TweenPlay::FinalProgress() const {
    return loopType == LoopType::Yoyo && loops > 0 && loops % 2 == 0 ? 0.0f : 1.0f;
}

TweenPlay& TweenState::Play() { return runner ? runner->PlayOf(*this) : play; }

void TweenState::BeginOnce(TweenPlay& p) {
    if (p.started) return;
    p.started = true;
    if (p.track) p.track->Begin();
}

// p stays where it is while this runs: the runner's walk adds nothing to the list it walks.
void TweenState::Advance(TweenPlay& p, float deltaTime) {
    if (!p.IsRunning()) {
        p.active = false;
        return;
    }
    p.elapsed += deltaTime;
    float playTime = p.elapsed - p.delay;
    if (playTime + Time::TIME_SLACK < 0.0f) return;
    BeginOnce(p);
    if (p.duration <= 0.0f) {
        Finish(true);
        return;
    }
    float loopPosition = (playTime + Time::TIME_SLACK) / p.duration;  // loops played, with the fraction
    float loopsDone = std::floor(loopPosition);
    if (p.loops >= 0 && loopsDone >= static_cast<float>(p.loops)) {
        Finish(true);
        return;
    }
    float t = std::clamp(playTime / p.duration - loopsDone, 0.0f, 1.0f);
    if (p.loopType == LoopType::Yoyo && (static_cast<int64_t>(loopsDone) & 1) != 0) t = 1.0f - t;
    if (p.track) p.track->Apply(EvaluateEase(p.ease, t), p.lookAhead);
    if (p.hasOnUpdate) onUpdate();
}

// Called from a handle, the play may sit in a list that a callback's new tween moves: it is
// looked up again after everything that can run other code.
void TweenState::Finish(bool complete) {
    TweenPlay* p = &Play();
    if (!p->active || p->finishing) return;
    p->finishing = true;
    if (!complete || !p->TargetsAlive()) {
        p->active = false;
        return;
    }
    BeginOnce(*p);
    p = &Play();
    if (p->track) p->track->Apply(p->FinalProgress(), p->lookAhead);
    if (onUpdate) onUpdate();
    p = &Play();
    p->active = false;
    p->completed = true;
    if (onComplete) onComplete();
}

void TweenState::Release() {
    Play().track = nullptr;
    track.reset();
    onUpdate = nullptr;
    onComplete = nullptr;
    Play().hasOnUpdate = false;
}

}  // namespace detail

Tween& Tween::SetEase(Ease ease) {
    if (state) state->Play().ease = ease;
    return *this;
}

Tween& Tween::SetLoops(int count, LoopType type) {
    if (state) {
        detail::TweenPlay& p = state->Play();
        p.loops = count < 0 ? -1 : std::max(count, 1);
        p.loopType = type;
    }
    return *this;
}

Tween& Tween::SetDelay(float seconds) {
    if (state) state->Play().delay = std::max(seconds, 0.0f);
    return *this;
}

Tween& Tween::SetLookAt(float lookAhead) {
    if (state) state->Play().lookAhead = lookAhead;
    return *this;
}

Tween& Tween::OnUpdate(std::function<void()> callback) {
    if (state) {
        state->onUpdate = std::move(callback);
        state->Play().hasOnUpdate = static_cast<bool>(state->onUpdate);
    }
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback) {
    if (state) state->onComplete = std::move(callback);
    return *this;
}

Tween& Tween::SetLink(const Object* target) {
    if (state) state->Play().link = Handle<Object>(target);
    return *this;
}

void Tween::Kill(bool complete) {
    if (state) state->Finish(complete);
}

bool Tween::IsActive() const { return state && state->Play().IsRunning(); }
bool Tween::IsComplete() const { return state && state->Play().completed; }
float Tween::Elapsed() const { return state ? state->Play().elapsed : 0.0f; }

detail::WaitAwaiter Tween::operator co_await() const {
    return WaitUntil([s = state] { return !s || !s->Play().IsRunning(); });
}

}  // namespace engine
