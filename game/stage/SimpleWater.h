// SimpleWater: a tool that builds a flat grid mesh for its object's mesh filter: one vertex at
// every whole-number point (x, 0, z) for x in 0..xSize and z in 0..ySize, two triangles per
// cell, texture coordinates across the grid. Generate is run by hand (a content tool), never
// during play.
#pragma once

#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/MeshData.h"

namespace game {

class SimpleWater : public engine::Component {
public:
    static constexpr const char* MESH_NAME = "Procedural Grid";

    int xSize = 0;  // cells along x
    int ySize = 0;  // cells along z
    std::vector<glm::vec3> vertices;

    // Builds the grid and makes it the mesh of the object's MeshFilter (logged and nothing
    // done without one, or with a negative size).
    void Generate();
    const engine::MeshData& Mesh() const { return mesh; }

    void Serialize(engine::Fields& fields) override;

private:
    engine::MeshData mesh;
};

}  // namespace game
