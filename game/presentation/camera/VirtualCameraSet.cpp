// A virtual-camera set's start-up, reset and targets. A set without a virtual camera (or
// target group) does nothing where it would need one.
#include "game/presentation/camera/VirtualCameraSet.h"

#include "engine/assets/Fields.h"
#include "engine/core/GameObject.h"

namespace game {

namespace {
// Turns one virtual camera on and off through its object's active state and keeps its starting
// field of view. Init has to run before the first Reset, because Reset writes the saved value back
// to the lens.
constexpr float TARGET_WEIGHT = 1.0f;
constexpr float TARGET_RADIUS = 0.5f;  // metres
}  // namespace

void VirtualCameraSet::Init() {
    engine::VirtualCamera* camera = vcam.Get();
    if (!camera) return;
    data.fov = camera->lens.fieldOfView;
    // The component stays enabled while its object is inactive, so activating the object is enough
    // to bring the camera back.
    camera->SetEnabled(true);
    camera->GetGameObject().SetActive(false);
}

void VirtualCameraSet::Reset() {
    engine::VirtualCamera* camera = vcam.Get();
    if (!camera) return;
    // Undoes any change made to the lens since Init; before Init the saved value is still 0.
    camera->lens.fieldOfView = data.fov;
    camera->GetGameObject().SetActive(false);
}

void VirtualCameraSet::SetLookAt(engine::Transform* target) {
    if (engine::VirtualCamera* camera = vcam.Get()) camera->lookAt = target;
}

void VirtualCameraSet::SetFollow(engine::Transform* target) {
    if (engine::VirtualCamera* camera = vcam.Get()) camera->follow = target;
}

// Builds the new list first and then replaces the old one, so an empty input leaves the group
// without targets.
void VirtualCameraSet::SetTargetToTargetGroup(const std::vector<engine::Transform*>& transforms) {
    engine::TargetGroup* group = targetGroup.Get();
    if (!group) return;
    std::vector<engine::TargetGroup::Target> targets;
    targets.reserve(transforms.size());
    for (engine::Transform* transform : transforms) targets.push_back({transform, TARGET_WEIGHT, TARGET_RADIUS});
    group->targets = std::move(targets);
}

void VirtualCameraSet::Serialize(engine::Fields& f) {
    f.Field("vcam", vcam);
    f.Field("targetGroup", targetGroup);
}

}  // namespace game
