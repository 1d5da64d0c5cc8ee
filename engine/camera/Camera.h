// Camera: the real camera the renderer draws from. Looks along its transform's forward (+z),
// left-handed with y up; the brain on the same object moves it.
#pragma once

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/render/RenderFrame.h"

namespace engine {

class Camera : public Component {
public:
    float fieldOfView = 60.0f;  // vertical, degrees
    float nearClip = 0.3f;      // metres
    float farClip = 1000.0f;    // metres
    ClearMode clearMode = ClearMode::Sky;
    glm::vec4 backgroundColor{0.19f, 0.30f, 0.47f, 1.0f};  // RGBA, used by SolidColor

    // What the renderer needs to draw from this camera this frame.
    CameraData Data() const;
    glm::mat4 ViewMatrix() const;
    // Depth 0 at the near plane, 1 at the far plane.
    glm::mat4 ProjectionMatrix(float aspect) const;

    // The camera the frame is drawn from: the first active and enabled one tagged
    // "MainCamera", else the first active and enabled one; null when there is none.
    static Camera* Main();

    void Serialize(Fields& fields) override;
};

}  // namespace engine
