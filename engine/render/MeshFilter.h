// MeshFilter: the mesh an object shows, kept on the CPU; a MeshRenderer on the same object
// draws it, and navigation reads it as the object's MeshSource. The renderer uploads it and
// uploads it again when Revision() changes.
// In a scene file the mesh is a primitive: {"type": "MeshFilter", "primitive": "Box",
// "size": [x, y, z]} (Box, Plane and Quad use size; Sphere, Cylinder and Capsule use
// radius and height).
#pragma once

#include <cstdint>
#include <string>
#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/MeshData.h"
#include "engine/core/MeshSource.h"

namespace engine {

class MeshFilter : public Component, public MeshSource {
public:
    const MeshData& Mesh() const override { return mesh; }
    void SetMesh(MeshData value);
    const Bounds& MeshBounds() const { return bounds; }
    void RecalculateBounds() { bounds = mesh.CalculateBounds(); }
    uint32_t Revision() const { return revision; }

    void Serialize(Fields& fields) override;

private:
    // Builds the mesh from the primitive fields; an unknown name is a load error.
    void BuildPrimitive(Fields& fields);

    std::string primitive;  // empty: the mesh is set by code
    glm::vec3 size{1.0f};   // metres
    float radius = 0.5f;    // metres
    float height = 2.0f;    // metres
    MeshData mesh;
    Bounds bounds;
    uint32_t revision = 0;
};

}  // namespace engine
