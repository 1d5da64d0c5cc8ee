// CameraBrain: on the real camera, copies the live virtual camera with the highest priority
// (a tie goes to the one activated last) into the camera's transform and field of view, once
// per frame after every other update. A change of virtual camera blends with the pair's
// custom blend or the default one; the first camera the brain ever sees cuts. Blends count
// scaled time. An ImpulseListener on the same object adds camera shake to the result.
#pragma once

#include <string>
#include <vector>

#include "engine/camera/CameraBlend.h"
#include "engine/camera/CameraState.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {

class CameraBrain : public Component {
public:
    CameraBlend defaultBlend;
    std::vector<CustomBlend> customBlends;

    // The virtual camera being followed (the incoming one during a blend); null when none is live.
    VirtualCamera* ActiveVirtualCamera() const { return activeCamera.Get(); }
    bool IsBlending() const { return blend.running; }
    // The state written last, before shake.
    const CameraState& Output() const { return output; }

    // The blend for a change from one camera to another (by object name).
    CameraBlend FindBlend(const std::string& fromName, const std::string& toName) const;

    // The camera phase's work; the camera system calls it once per frame.
    void UpdateCamera(float deltaTime);

    void Awake() override;
    void Serialize(Fields& fields) override;

private:
    struct Blend {
        bool running = false;
        Handle<VirtualCamera> from;  // null: blend from the frozen state
        CameraState fromState;
        CameraBlend curve;
        float elapsed = 0.0f;
    };

    VirtualCamera* ChooseLive() const;
    void SwitchTo(VirtualCamera* next);
    void Apply();

    Handle<VirtualCamera> activeCamera;
    std::string activeName;
    Blend blend;
    CameraState output;
    bool hasOutput = false;
};

}  // namespace engine
