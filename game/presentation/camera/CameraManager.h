// CameraManager: the scene's camera service. Each moment of play has its own virtual-camera
// sets; switching makes exactly the matching sets live and the brain on the real camera
// blends to them. Also switches the real camera's clear mode and the post volume's bloom.
#pragma once

#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/camera/Camera.h"
#include "engine/camera/CameraBrain.h"
#include "engine/camera/PostVolume.h"
#include "engine/core/Handle.h"
#include "game/core/SingletonComponent.h"
#include "game/presentation/camera/CameraType.h"
#include "game/presentation/camera/VirtualCameraSet.h"

namespace game {

struct CameraInfo {
    CameraType type = CameraType::Default;
    engine::Handle<VirtualCameraSet> set;

    void Serialize(engine::Fields& fields);
};

class CameraManager : public SingletonComponent<CameraManager> {
public:
    engine::Handle<engine::Camera> refCamera;
    engine::Handle<engine::CameraBrain> brain;
    std::vector<CameraInfo> cameraList;  // in editor order
    engine::Handle<engine::PostVolume> volume;

    engine::Camera* RefCamera() const { return refCamera.Get(); }
    engine::CameraBrain* Brain() const { return brain.Get(); }
    engine::PostVolume* Volume() const { return volume.Get(); }
    // The bloom override found at start-up; null when there was none or its volume is gone.
    engine::BloomOverride* Bloom() const;

    // Every listed set runs its Init, in list order.
    void Init();
    // Makes the sets of that type live (the last listed one becomes current) and every other
    // listed set idle. Null when none has the type.
    VirtualCameraSet* SwitchCamera(CameraType type);
    // The same by the exact name of the set's object; an unknown name is logged.
    VirtualCameraSet* SwitchCamera(const std::string& cameraSetName);
    VirtualCameraSet* GetCurrentVirtualCameraSet() const { return currentCameraSet.Get(); }

    // Tweens the current set's lens field of view by diffFov degrees over duration seconds.
    // The tween is not stored: it runs to its end on the set it started on, and stops only
    // if that virtual camera is destroyed.
    void ChangeCameraFov(float diffFov, float duration);
    void SetActiveBloom(bool flag);
    void SetSkybox();
    void SetSolidColor(const glm::vec4& col);

    void Start() override;
    void Serialize(engine::Fields& fields) override;

private:
    template <typename Matches>
    VirtualCameraSet* Switch(Matches matches);

    engine::Handle<VirtualCameraSet> currentCameraSet;
    engine::Handle<engine::PostVolume> bloomVolume;  // the volume whose profile held the bloom
};

}  // namespace game
