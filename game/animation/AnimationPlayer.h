// AnimationPlayer: plays animation records, at once or after a delay, and makes the two clip
// events a record needs.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "game/animation/BaseAnimationPlayer.h"

namespace game::VerySimpleAnimation {

class AnimationPlayer : public BaseAnimationPlayer {
public:
    void Play(const std::shared_ptr<AnimationData>& record) { BaseAnimationPlayer::Play(record); }
    void PlayDelay(const std::shared_ptr<AnimationData>& record, float delay) { BaseAnimationPlayer::PlayDelay(record, delay); }
    const std::shared_ptr<AnimationData>& GetCurrentAnimationData() const { return CurrentPlayData(); }
    // Whether a current record with a clip is set and its state is callFrom.
    bool IsValidation(const std::string& callFrom) const;

    // Adds to the record's clip an "OnStartAnimation" event at 0 and an "OnEndAnimation" event
    // at the clip's length less fadeTime (kept within the clip), each carrying the state name,
    // unless the clip already has an event of that name. Clips are shared, so the first record
    // to meet a clip fixes what it reports.
    static void CreateAnimationEvent(const AnimationData& record, float fadeTime);
    static std::shared_ptr<AnimationData> CreateNextPlayData(std::string stateName,
                                                             std::shared_ptr<engine::AnimationClip> clip, float fadeTime,
                                                             bool isOverride, std::function<void()> onStart,
                                                             std::function<void()> onEnd);
};

}  // namespace game::VerySimpleAnimation
