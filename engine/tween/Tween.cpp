// Tween state stepping and the handle's setters.
#include "engine/tween/Tween.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"

namespace engine {

namespace detail {

bool TweenState::TargetsAlive() const {
    return (target.IsUnset() || target.Get()) && (link.IsUnset() || link.Get());
}

void TweenState::BeginOnce() {
    if (started) return;
    started = true;
    if (track) track->Begin();
}

// The progress the last loop ends on: a yoyo with an even number of loops ends where it began.
float TweenState::FinalProgress() const {
    return loopType == LoopType::Yoyo && loops > 0 && loops % 2 == 0 ? 0.0f : 1.0f;
}

void TweenState::Advance(float deltaTime) {
    if (!IsRunning()) {
        active = false;
        return;
    }
    elapsed += deltaTime;
    float playTime = elapsed - delay;
    if (playTime + Time::TIME_SLACK < 0.0f) return;
    BeginOnce();
    if (duration <= 0.0f) {
        Finish(true);
        return;
    }
    float loopPosition = (playTime + Time::TIME_SLACK) / duration;  // loops played, with the fraction
    float loopsDone = std::floor(loopPosition);
    if (loops >= 0 && loopsDone >= static_cast<float>(loops)) {
        Finish(true);
        return;
    }
    float t = std::clamp(playTime / duration - loopsDone, 0.0f, 1.0f);
    if (loopType == LoopType::Yoyo && (static_cast<int64_t>(loopsDone) & 1) != 0) t = 1.0f - t;
    if (track) track->Apply(*this, EvaluateEase(ease, t));
    if (onUpdate) onUpdate();
}

void TweenState::Finish(bool complete) {
    if (!active || finishing) return;
    finishing = true;
    if (!complete || !TargetsAlive()) {
        active = false;
        return;
    }
    BeginOnce();
    if (track) track->Apply(*this, FinalProgress());
    if (onUpdate) onUpdate();
    active = false;
    completed = true;
    if (onComplete) onComplete();
}

void TweenState::Release() {
    track.reset();
    onUpdate = nullptr;
    onComplete = nullptr;
}

}  // namespace detail

Tween& Tween::SetEase(Ease ease) {
    if (state) state->ease = ease;
    return *this;
}

Tween& Tween::SetLoops(int count, LoopType type) {
    if (state) {
        state->loops = count < 0 ? -1 : std::max(count, 1);
        state->loopType = type;
    }
    return *this;
}

Tween& Tween::SetDelay(float seconds) {
    if (state) state->delay = std::max(seconds, 0.0f);
    return *this;
}

Tween& Tween::SetLookAt(float lookAhead) {
    if (state) state->lookAhead = lookAhead;
    return *this;
}

Tween& Tween::OnUpdate(std::function<void()> callback) {
    if (state) state->onUpdate = std::move(callback);
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback) {
    if (state) state->onComplete = std::move(callback);
    return *this;
}

Tween& Tween::SetLink(const Object* target) {
    if (state) state->link = Handle<Object>(target);
    return *this;
}

void Tween::Kill(bool complete) {
    if (state) state->Finish(complete);
}

bool Tween::IsActive() const { return state && state->IsRunning(); }
bool Tween::IsComplete() const { return state && state->completed; }
float Tween::Elapsed() const { return state ? state->elapsed : 0.0f; }

detail::WaitAwaiter Tween::operator co_await() const {
    return WaitUntil([s = state] { return !s || !s->IsRunning(); });
}

}  // namespace engine
