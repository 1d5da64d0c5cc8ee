// An animation state's resets and flagged callbacks.
#include "game/animation/AnimationData.h"

#include "engine/assets/Fields.h"

namespace game::VerySimpleAnimation {

// Of the functions here, only Reset lowers the four flags; the four run functions raise them, and
// Dispose leaves them as they are.
void AnimationData::Reset() {
    clip.reset();
    isOverride = false;
    isReverse = false;
    isExecuteStartAnimation = isExecuteEndAnimation = isExecuteKickAnimation = isExecuteFinalizeAnimation = false;
    speed = 1.0f;
    onStartAnimation = nullptr;
    onEndAnimation = nullptr;
}

void AnimationData::Dispose() {
    onStartAnimation = nullptr;
    onEndAnimation = nullptr;
}

// The flag goes up after the callback returns, so a callback that checks it during the first run
// still reads false. It goes up even when no callback is set.
void AnimationData::StartAnimation() {
    RunCallback(onStartAnimation);
    isExecuteStartAnimation = true;
}

void AnimationData::EndAnimation() {
    RunCallback(onEndAnimation);
    isExecuteEndAnimation = true;
}

void AnimationData::KickAnimatino() {
    RunCallback(onKickAnimation);
    isExecuteKickAnimation = true;
}

void AnimationData::FinalizeAnimation() {
    RunCallback(onFinalizeAnimation);
    isExecuteFinalizeAnimation = true;
}

// Callbacks and flags are not part of the data, so loading leaves them untouched.
void AnimationData::Serialize(engine::Fields& fields) {
    fields.Field("stateName", stateName);
    fields.Field("clip", clip);
    fields.Field("fadeTime", fadeTime);
    fields.Field("isOverride", isOverride);
    fields.Field("isReverse", isReverse);
    fields.Field("speed", speed);
}

}  // namespace game::VerySimpleAnimation
