// The real camera's matrices and the choice of the camera the frame is drawn from.
#include "engine/camera/Camera.h"

#include "engine/assets/Fields.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

namespace engine {

// Gathers the transform's pose and the lens and clear settings into a CameraData, which also
// computes both matrices. ViewMatrix and ProjectionMatrix build a fresh CameraData on each call,
// so they follow the current transform and fields with nothing cached.
CameraData Camera::Data() const {
    CameraData data;
    data.position = GetTransform().Position();
    data.rotation = GetTransform().Rotation();
    data.fieldOfView = fieldOfView;
    data.nearClip = nearClip;
    data.farClip = farClip;
    data.clearMode = clearMode;
    data.backgroundColor = backgroundColor;
    return data;
}

glm::mat4 Camera::ViewMatrix() const { return Data().ViewMatrix(); }

glm::mat4 Camera::ProjectionMatrix(float aspect) const { return Data().ProjectionMatrix(aspect); }

Camera* Camera::Main() {
    World* world = World::Current();
    if (!world) return nullptr;
    Camera* first = nullptr;
    for (Camera* camera : world->FindAllActive<Camera>()) {
        if (!camera->IsEnabled()) continue;
        // A tagged camera ends the search at once, while an untagged one is only remembered, since
        // a tagged one may still follow.
        if (camera->GetGameObject().CompareTag("MainCamera")) return camera;
        if (!first) first = camera;
    }
    return first;
}

void Camera::Serialize(Fields& f) {
    f.Field("fieldOfView", fieldOfView);
    f.Field("nearClip", nearClip);
    f.Field("farClip", farClip);
    f.Field("clearMode", clearMode);
    f.Field("backgroundColor", backgroundColor);
}

}  // namespace engine
