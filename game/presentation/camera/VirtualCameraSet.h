// VirtualCameraSet: one virtual camera (and optionally the target group it frames) that the
// camera manager makes live or idle as a unit. Init saves the lens field of view that Reset
// restores.
#pragma once

#include <vector>

#include "engine/camera/TargetGroup.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace game {

struct VirtualCameraReserveData {
    float fov = 0.0f;  // degrees, saved by Init
};

class VirtualCameraSet : public engine::Component {
public:
    engine::Handle<engine::VirtualCamera> vcam;
    engine::Handle<engine::TargetGroup> targetGroup;

    engine::VirtualCamera* Camera() const { return vcam.Get(); }
    engine::TargetGroup* TargetGroup() const { return targetGroup.Get(); }
    bool HasTargetGroup() const { return targetGroup.Get() != nullptr; }
    const VirtualCameraReserveData& Data() const { return data; }

    // Saves the lens field of view, enables the virtual camera and deactivates its object.
    void Init();
    // Restores the saved field of view and deactivates the virtual camera's object; the
    // follow and look-at targets stay.
    void Reset();
    void SetLookAt(engine::Transform* target);
    void SetFollow(engine::Transform* target);
    // The group's whole target list becomes these, weight 1 and radius 0.5 each, in order.
    void SetTargetToTargetGroup(const std::vector<engine::Transform*>& transforms);

    void Serialize(engine::Fields& fields) override;

private:
    VirtualCameraReserveData data;
};

}  // namespace game
