// MeshRenderer: draws the MeshFilter of its object with a material shared with whoever made
// it. A background renderer covers the screen behind all geometry (see MeshDraw::background).
#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/render/Material.h"

namespace engine {

class MeshRenderer : public Component {
public:
    std::shared_ptr<Material> sharedMaterial;  // null draws white, lit
    bool background = false;
    bool castShadows = true;
    bool receiveShadows = true;
    bool useLightProbes = true;
    bool useReflectionProbes = true;

    void Serialize(Fields& fields) override;
};

}  // namespace engine
