// Body (follow with offset and damping), aim (look-at with damping) and lens of a virtual camera.
#include "engine/camera/VirtualCamera.h"

#include <cmath>

#include "engine/assets/Fields.h"
#include "engine/camera/TargetGroup.h"
#include "engine/core/Time.h"

namespace engine {

namespace {
// Moves a virtual camera's own transform toward its targets and reports the result as a
// CameraState. OnEnable takes the next number from this counter and clears hasState, so the next
// update snaps. UpdateState moves the body before it turns the aim, because the look direction
// depends on where the camera now stands.
uint64_t g_activations = 0;

// The share of the remaining gap closed this frame, for a half-life in seconds.
float DampFactor(float halfLife, float deltaTime) {
    if (halfLife <= 0.0f) return 1.0f;
    // Halving by time keeps the damping independent of the frame rate: with a half-life of 1, one
    // step of 1 s leaves 0.5 of the gap, and two steps of 0.5 s leave 0.707 * 0.707 = 0.5.
    return 1.0f - std::exp2(-deltaTime / halfLife);
}
}  // namespace

void CameraBody::Serialize(Fields& f) {
    f.Field("followOffset", followOffset);
    f.Field("damping", damping);
    f.Field("binding", binding);
}

void CameraAim::Serialize(Fields& f) {
    f.Field("trackedObjectOffset", trackedObjectOffset);
    f.Field("damping", damping);
}

void CameraLens::Serialize(Fields& f) { f.Field("fieldOfView", fieldOfView); }

void VirtualCamera::OnEnable() {
    activationOrder = ++g_activations;
    hasState = false;
}

glm::vec3 VirtualCamera::DesiredPosition(const Transform& target) const {
    glm::vec3 offset = body.followOffset;
    if (body.binding == CameraBody::Binding::TargetYaw) {
        const float yaw = target.EulerAngles().y;
        // Turning about the vertical axis keeps the offset's height; a yaw of 90 takes (0, 0, -10)
        // to (-10, 0, 0).
        offset = glm::angleAxis(glm::radians(yaw), glm::vec3(0, 1, 0)) * offset;
    }
    return TargetPoint(target) + offset;
}

CameraState VirtualCamera::UpdateState(float deltaTime) {
    // A second call in the same frame must not apply the damping again.
    if (updatedFrame == Time::FrameCount()) return State();
    updatedFrame = Time::FrameCount();
    Transform& self = GetTransform();
    // Taken before hasState is set, or the first update would never snap.
    const bool snap = !hasState;
    hasState = true;

    if (const Transform* target = follow.Get()) {
        const glm::vec3 desired = DesiredPosition(*target);
        glm::vec3 position = self.Position();
        for (int axis = 0; axis < 3; ++axis) {
            const float k = snap ? 1.0f : DampFactor(body.damping[axis], deltaTime);
            position[axis] += (desired[axis] - position[axis]) * k;
        }
        self.SetPosition(position);
    }
    if (const Transform* target = lookAt.Get()) {
        const glm::quat before = self.Rotation();
        self.LookAt(TargetPoint(*target) + aim.trackedObjectOffset);  // leaves it as it was when on the point
        const float k = snap ? 1.0f : DampFactor(aim.damping, deltaTime);
        // LookAt has already made the full turn, so a damped aim goes back to the old rotation and
        // takes only the share k of the way.
        if (k < 1.0f) self.SetRotation(glm::slerp(before, self.Rotation(), k));
    }
    return State();
}

CameraState VirtualCamera::State() const {
    CameraState state;
    state.position = GetTransform().Position();
    state.rotation = GetTransform().Rotation();
    state.fieldOfView = lens.fieldOfView;
    return state;
}

void VirtualCamera::Serialize(Fields& f) {
    f.Field("priority", priority);
    f.Field("follow", follow);
    f.Field("lookAt", lookAt);
    f.Field("body", body);
    f.Field("aim", aim);
    f.Field("lens", lens);
}

}  // namespace engine
