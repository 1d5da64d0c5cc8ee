// AnimationData: one animation state of a character: its name, clip and how it is played,
// and the callbacks code hangs on it. The per-state values come from the character's prefab;
// the callbacks are set by code.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/animation/AnimationClip.h"

namespace game::VerySimpleAnimation {

struct AnimationData {
    std::string stateName;                        // the key the list player finds the state by
    std::shared_ptr<engine::AnimationClip> clip;  // may be absent
    float fadeTime = 0.05f;                       // seconds of cross-fade into this state; 0 or less switches
    bool isOverride = false;                      // restart even when this clip is already playing
    bool isReverse = false;                       // play the clip backwards
    float speed = 1.0f;                           // playback speed

    std::function<void()> onStartAnimation;     // every start event while this record is current
    std::function<void()> onEndAnimation;       // every end event of this state while it is current
    std::function<void()> onKickAnimation;      // once this record has fully taken over
    std::function<void()> onFinalizeAnimation;  // at the end of a switch or cross-fade into it, before the kick

    bool IsExecuteStartAnimation() const { return isExecuteStartAnimation; }
    bool IsExecuteEndAnimation() const { return isExecuteEndAnimation; }
    bool IsExecuteKickAnimation() const { return isExecuteKickAnimation; }
    bool IsExecuteFinalizeAnimation() const { return isExecuteFinalizeAnimation; }
    // The speed, negated for a reversed state.
    float CalcSpeed() const { return isReverse ? -speed : speed; }

    // Clip, override, reverse, flags, speed and the start and end callbacks back to their
    // defaults; the name, fade time and the kick and finalize callbacks stay.
    void Reset();
    // Drops the start and end callbacks.
    void Dispose();
    // Each runs its callback when set, then sets its flag.
    void StartAnimation();
    void EndAnimation();
    void KickAnimatino();
    void FinalizeAnimation();

    void Serialize(engine::Fields& fields);

private:
    bool isExecuteStartAnimation = false;
    bool isExecuteEndAnimation = false;
    bool isExecuteKickAnimation = false;
    bool isExecuteFinalizeAnimation = false;
};

// Runs an optional callback from a copy, so that it may replace itself while it runs.
inline void RunCallback(const std::function<void()>& callback) {
    if (!callback) return;
    std::function<void()> running = callback;
    running();
}

}  // namespace game::VerySimpleAnimation
