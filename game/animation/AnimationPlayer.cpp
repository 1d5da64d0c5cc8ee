// Clip events for a record, and new records.
#include "game/animation/AnimationPlayer.h"

#include <algorithm>

#include "game/animation/AnimationClipExtension.h"

namespace game::VerySimpleAnimation {

// Makes animation records and puts a start and an end event on their clips. Both events carry the
// record's state name, and IsValidation compares that name with the current record, so an event
// from another state can be told apart.
bool AnimationPlayer::IsValidation(const std::string& callFrom) const {
    const auto& current = CurrentPlayData();
    return current && current->clip && current->stateName == callFrom;
}

// The end time comes from the fadeTime argument, not from record.fadeTime. A clip of 2.0 s with a
// fade of 0.3 gets its end event at 1.7; a fade of 3.0 gives -1.0, which is clamped to 0.
void AnimationPlayer::CreateAnimationEvent(const AnimationData& record, float fadeTime) {
    engine::AnimationClip* clip = record.clip.get();
    if (!clip) return;
    if (!AnimationClipExtension::ExistsEvent(*clip, AnimationClipExtension::ON_START_ANIMATION))
        clip->AddEvent({0.0f, std::string(AnimationClipExtension::ON_START_ANIMATION), record.stateName});
    // A fade longer than the clip would put the end before the start: it goes at the start.
    if (!AnimationClipExtension::ExistsEvent(*clip, AnimationClipExtension::ON_END_ANIMATION))
        clip->AddEvent({std::clamp(clip->Length() - fadeTime, 0.0f, clip->Length()),
                        std::string(AnimationClipExtension::ON_END_ANIMATION), record.stateName});
}

std::shared_ptr<AnimationData> AnimationPlayer::CreateNextPlayData(std::string stateName,
                                                                   std::shared_ptr<engine::AnimationClip> clip,
                                                                   float fadeTime, bool isOverride,
                                                                   std::function<void()> onStart,
                                                                   std::function<void()> onEnd) {
    auto record = std::make_shared<AnimationData>();
    // Reset comes before the assignments so that it cannot undo them. The kick and finalize hooks
    // are not set here.
    record->Reset();
    record->stateName = std::move(stateName);
    record->clip = std::move(clip);
    record->fadeTime = fadeTime;
    record->isOverride = isOverride;
    record->onStartAnimation = std::move(onStart);
    record->onEndAnimation = std::move(onEnd);
    return record;
}

}  // namespace game::VerySimpleAnimation
