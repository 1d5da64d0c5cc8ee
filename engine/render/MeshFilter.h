// MeshFilter: the mesh an object shows, kept on the CPU; a MeshRenderer on the same object
// draws it. The renderer uploads it and uploads it again when Revision() changes.
#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/render/MeshData.h"

namespace engine {

class MeshFilter : public Component {
public:
    const MeshData& Mesh() const { return mesh; }
    void SetMesh(MeshData value);
    const Bounds& MeshBounds() const { return bounds; }
    void RecalculateBounds() { bounds = mesh.CalculateBounds(); }
    uint32_t Revision() const { return revision; }

private:
    MeshData mesh;
    Bounds bounds;
    uint32_t revision = 0;
};

}  // namespace engine
