// Event lookups by function-name prefix.
#include "game/animation/AnimationClipExtension.h"

namespace game::VerySimpleAnimation {

// Both lookups match by prefix and share one scan, so ExistsEvent is true exactly when GetEvent
// finds an event. "Foot" matches FootL and FootR alike, and an empty name matches the clip's first
// event.
bool AnimationClipExtension::ExistsEvent(const engine::AnimationClip& clip, std::string_view functionName) {
    return GetEvent(clip, functionName) != nullptr;
}

const engine::AnimationEvent* AnimationClipExtension::GetEvent(const engine::AnimationClip& clip,
                                                               std::string_view functionName) {
    for (size_t i = 0; i < clip.EventCount(); ++i) {
        const engine::AnimationEvent& e = clip.GetEvent(i);
        if (std::string_view(e.functionName).starts_with(functionName)) return &e;
    }
    return nullptr;
}

}  // namespace game::VerySimpleAnimation
