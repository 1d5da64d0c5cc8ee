// Advancing tweens and dropping the ended ones.
#include "engine/tween/TweenRunner.h"

#include "engine/core/Time.h"

namespace engine {

TweenRunner::~TweenRunner() {
    // Callbacks may hold handles to their own tween; release them so nothing is kept alive.
    for (auto& state : tweens) state->Release();
}

Tween TweenRunner::Add(std::shared_ptr<detail::TweenState> state) {
    state->createdFrame = Time::FrameCount();
    tweens.push_back(state);
    return Tween(std::move(state));
}

void TweenRunner::Update() {
    float deltaTime = Time::DeltaTime();
    int64_t frame = Time::FrameCount();
    // Callbacks may add tweens (they wait for the next frame) or kill any tween: walk a
    // snapshot of the count. Nothing leaves the list before the walk ends, so each state
    // outlives its step even when an addition moves the list.
    size_t count = tweens.size();
    for (size_t i = 0; i < count; ++i) {
        detail::TweenState* state = tweens[i].get();
        if (state->createdFrame >= frame || !state->active) continue;
        state->Advance(deltaTime);
    }
    // Ended tweens leave the list first; their callbacks are dropped after that, outside
    // any of them and with the list already consistent.
    std::vector<std::shared_ptr<detail::TweenState>> ended;
    size_t kept = 0;
    for (size_t i = 0; i < tweens.size(); ++i) {
        if (tweens[i]->active) {
            if (kept != i) tweens[kept] = std::move(tweens[i]);
            ++kept;
        } else {
            ended.push_back(std::move(tweens[i]));
        }
    }
    tweens.resize(kept);
    for (auto& state : ended) state->Release();
}

}  // namespace engine
