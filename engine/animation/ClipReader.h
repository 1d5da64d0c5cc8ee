// ClipReader: turns a clip's JSON into an AnimationClip, checking every curve and event.
#pragma once

#include <memory>
#include <string_view>

#include "engine/core/Json.h"

namespace engine {

class AnimationClip;
struct LoadContext;

class ClipReader {
public:
    // Never null for an object; bad curves and events are reported to context and left out.
    static std::shared_ptr<AnimationClip> Read(const Json& json, std::string_view key, LoadContext& context);
};

}  // namespace engine
