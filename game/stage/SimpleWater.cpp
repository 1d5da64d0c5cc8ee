// The grid mesh.
#include "game/stage/SimpleWater.h"

#include <cstdint>

#include "engine/assets/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/MeshFilter.h"

namespace game {

// Builds a flat grid of one-unit cells in the xz plane and gives it to the object's MeshFilter.
// Vertices are laid out row by row along x, and the triangle indices rely on that order.
void SimpleWater::Generate() {
    engine::MeshFilter* filter = GetComponent<engine::MeshFilter>();
    if (!filter || xSize < 0 || ySize < 0) {
        engine::Log::Error("SimpleWater on '{0}': {1}", GetGameObject().name, filter ? "negative grid size" : "no MeshFilter");
        return;
    }
    // A row of xSize cells has one more vertex than cells: 3 cells need 4.
    const auto columns = static_cast<std::uint32_t>(xSize) + 1;
    vertices.clear();
    std::vector<glm::vec2> uvs;
    for (int z = 0; z <= ySize; ++z)
        for (int x = 0; x <= xSize; ++x) {
            vertices.emplace_back(static_cast<float>(x), 0.0f, static_cast<float>(z));
            // Texture coordinates run from 0 to 1 across the grid; a size of 0 would divide by
            // zero, so it gives 0.
            uvs.emplace_back(xSize ? static_cast<float>(x) / static_cast<float>(xSize) : 0.0f,
                             ySize ? static_cast<float>(z) / static_cast<float>(ySize) : 0.0f);
        }
    std::vector<std::uint32_t> indices;
    for (std::uint32_t z = 0; z < static_cast<std::uint32_t>(ySize); ++z)
        for (std::uint32_t x = 0; x < static_cast<std::uint32_t>(xSize); ++x) {
            // The cell's lower corner; adding columns moves one row on. With xSize 2, columns is
            // 3, and cell x 1, z 1 has v 4 and triangles 4, 7, 5 and 5, 7, 8.
            const std::uint32_t v = z * columns + x;
            // Clockwise seen from above (+y), the engine's front face.
            indices.insert(indices.end(), {v, v + columns, v + 1, v + 1, v + columns, v + columns + 1});
        }
    mesh = engine::MeshData::FromLists(MESH_NAME, vertices, indices, uvs);
    mesh.RecalculateNormals();
    filter->SetMesh(mesh);
}

void SimpleWater::Serialize(engine::Fields& fields) {
    fields.Field("xSize", xSize);
    fields.Field("ySize", ySize);
}

}  // namespace game
