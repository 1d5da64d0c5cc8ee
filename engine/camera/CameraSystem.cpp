// The camera phase: brains first, then what follows the cameras they moved.
#include "engine/camera/CameraSystem.h"

#include "engine/camera/CameraBrain.h"
#include "engine/camera/CameraFollower.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

namespace engine {

// Runs the camera phase in two passes over the world it is given: enabled brains are updated with
// the frame's delta time, then followers are called, so they read what the brains have just set.
CameraSystem& CameraSystem::Instance() {
    static CameraSystem system;
    return system;
}

void CameraSystem::Attach(World& world) { world.AddSystem(&Instance()); }

void CameraSystem::OnCamera(World& world) {
    for (CameraBrain* brain : world.FindAllActive<CameraBrain>())
        if (brain->IsEnabled()) brain->UpdateCamera(Time::DeltaTime());
    for (CameraFollower* follower : world.FindAllActive<CameraFollower>()) {
        // CameraFollower is not itself a Component, so the enabled flag is reached by a cast
        // across to the object's Component side.
        const auto* component = dynamic_cast<const Component*>(follower);
        if (component && component->IsEnabled()) follower->FollowCamera();
    }
}

}  // namespace engine
