// VirtualCamera: one way of looking at the scene. The brain on the real camera copies the
// live virtual camera with the highest priority (a tie goes to the one activated last).
// A virtual camera moves its own transform: the body follows a target at an offset with
// damping, the aim turns it toward a look-at target.
#pragma once

#include <cstdint>

#include <glm/glm.hpp>

#include "engine/camera/CameraState.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Transform.h"

namespace engine {

struct CameraBody {
    enum class Binding {
        World = 0,      // the offset is in world axes
        TargetYaw = 1,  // the offset turns with the follow target's yaw
    };
    glm::vec3 followOffset{0.0f, 0.0f, -10.0f};  // metres from the follow target
    glm::vec3 damping{1.0f, 1.0f, 1.0f};          // seconds to close half the gap, per axis; 0 snaps
    Binding binding = Binding::World;

    void Serialize(Fields& fields);
};

struct CameraAim {
    glm::vec3 trackedObjectOffset{0.0f};  // metres, added to the look-at point
    float damping = 0.0f;                 // seconds to turn half the way; 0 snaps

    void Serialize(Fields& fields);
};

struct CameraLens {
    float fieldOfView = 60.0f;  // vertical, degrees

    void Serialize(Fields& fields);
};

class VirtualCamera : public Component {
public:
    int priority = 10;
    Handle<Transform> follow;
    Handle<Transform> lookAt;
    CameraBody body;
    CameraAim aim;
    CameraLens lens;

    // Live: active in the hierarchy and enabled.
    bool IsLive() const { return IsActiveAndEnabled(); }
    // Increases each time a virtual camera is activated; the later one wins a priority tie.
    uint64_t ActivationOrder() const { return activationOrder; }

    // Moves the camera for this frame (once per frame however often it is asked) and
    // returns its state. The first update after activation snaps without damping.
    CameraState UpdateState(float deltaTime);
    // The state last computed (or the transform's, before the first update).
    CameraState State() const;

    void OnEnable() override;
    void Serialize(Fields& fields) override;

private:
    glm::vec3 DesiredPosition(const Transform& target) const;

    uint64_t activationOrder = 0;
    int64_t updatedFrame = -1;
    bool hasState = false;
};

}  // namespace engine
