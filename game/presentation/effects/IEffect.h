// IEffect: what callers may do with a playable effect: play it at a place, ask whether it
// plays or has ended, stop or pause it.
#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace game {

class IEffect {
public:
    virtual ~IEffect() = default;
    virtual void Play(const glm::vec3& position) = 0;
    virtual void Play(const glm::vec3& position, const glm::quat& rotation) = 0;
    virtual bool IsPlaying() const = 0;
    virtual void Stop() = 0;
    virtual void Pause() = 0;
    virtual bool IsEnd() const = 0;
};

}  // namespace game
