// AnimationClipExtension: the names of the two clip events the animation players add, and
// lookups of a clip's events by function name.
#pragma once

#include <string_view>

#include "engine/animation/AnimationClip.h"

namespace game::VerySimpleAnimation {

class AnimationClipExtension {
public:
    static constexpr std::string_view ON_START_ANIMATION = "OnStartAnimation";
    static constexpr std::string_view ON_END_ANIMATION = "OnEndAnimation";

    // Whether any event's function name begins with functionName.
    static bool ExistsEvent(const engine::AnimationClip& clip, std::string_view functionName);
    // The first such event in time order, or null.
    static const engine::AnimationEvent* GetEvent(const engine::AnimationClip& clip, std::string_view functionName);
};

}  // namespace game::VerySimpleAnimation
