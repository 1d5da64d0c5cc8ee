// CameraFollower: a component that must see the real camera where the brain has put it this
// frame (a background fixed in front of it, say). The camera system calls FollowCamera on
// every live follower after all brains, each frame. Call CameraSystem::Attach in Awake.
#pragma once

namespace engine {

class CameraFollower {
public:
    virtual ~CameraFollower() = default;
    virtual void FollowCamera() = 0;
};

}  // namespace engine
