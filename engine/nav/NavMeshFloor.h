// NavMeshFloor: marks an object whose MeshFilter is walkable floor. A scene's navigation mesh
// is baked from the floors of that scene, the first time navigation needs it after a floor
// was enabled, disabled or destroyed; the scene's last floor going drops its mesh at once.
#pragma once

#include "engine/core/Component.h"

namespace engine {

class NavMeshFloor : public Component {
public:
    ~NavMeshFloor() override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
