// CameraSystem: the frame's camera phase, after every LateUpdate. Updates every live brain,
// then every live CameraFollower. Stateless and shared by all worlds; brains and followers
// attach it to their world when they awake.
#pragma once

#include "engine/core/FrameSystem.h"

namespace engine {

class CameraSystem : public FrameSystem {
public:
    // Registers the system with the world once; later calls do nothing.
    static void Attach(World& world);

    void OnCamera(World& world) override;

private:
    static CameraSystem& Instance();
};

}  // namespace engine
