// CPU mesh data: vertices and triangle indices, usable without GL. The renderer uploads it
// through Renderer::CreateMesh; the CPU copy stays with whoever built it.
#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

struct Vertex {
    glm::vec3 position{0.0f};
    glm::vec3 normal{0.0f, 1.0f, 0.0f};
    glm::vec2 uv{0.0f};
    glm::vec4 color{1.0f};
};

struct Bounds {
    glm::vec3 center{0.0f};
    glm::vec3 extents{0.0f};  // half sizes
};

// Triangles are clockwise seen from their front (left-handed, like the primitives).
struct MeshData {
    std::string name;
    std::vector<Vertex> vertices;
    std::vector<std::uint32_t> indices;  // three per triangle

    std::size_t TriangleCount() const { return indices.size() / 3; }
    // Area-weighted normals from the triangles; a vertex on no triangle keeps (0, 1, 0).
    void RecalculateNormals();
    Bounds CalculateBounds() const;
    // True when every index names a vertex and the index count is a multiple of three.
    bool IsValid() const;

    // A mesh from plain lists. Empty uvs or colours give (0, 0) and white; lists of another
    // length than positions, or a bad index list, give an empty mesh and an error log.
    static MeshData FromLists(std::string name, const std::vector<glm::vec3>& positions,
                              const std::vector<std::uint32_t>& indices, const std::vector<glm::vec2>& uvs = {},
                              const std::vector<glm::vec4>& colors = {});
};

}  // namespace engine
