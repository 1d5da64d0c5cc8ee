// CPU mesh data helpers.
#include "engine/core/MeshData.h"

#include "engine/core/Log.h"

#include <glm/geometric.hpp>

#include <limits>

namespace engine {

// Builds and checks triangle meshes on the CPU and derives normals and bounds from their
// positions. FromLists fills the vertices, has IsValid check the indices, and only then calls
// RecalculateNormals, which indexes the vertices without a range check; other callers need valid
// indices too. The normals come from summing each triangle's unnormalised cross product at its
// three corners. That product's length is twice the triangle's area, so larger triangles weigh
// more.
void MeshData::RecalculateNormals() {
    std::vector<glm::vec3> sums(vertices.size(), glm::vec3(0.0f));
    for (std::size_t t = 0; t + 2 < indices.size(); t += 3) {
        const glm::vec3& a = vertices[indices[t]].position;
        const glm::vec3& b = vertices[indices[t + 1]].position;
        const glm::vec3& c = vertices[indices[t + 2]].position;
        // Clockwise front faces in a left-handed frame: (b - a) x (c - a) points to the front.
        const glm::vec3 weighted = glm::cross(b - a, c - a);
        for (int k = 0; k < 3; ++k) sums[indices[t + k]] += weighted;
    }
    for (std::size_t i = 0; i < vertices.size(); ++i) {
        const float length = glm::length(sums[i]);
        vertices[i].normal = length > 0.0f ? sums[i] / length : glm::vec3(0.0f, 1.0f, 0.0f);
    }
}

Bounds MeshData::CalculateBounds() const {
    // Without this, an empty mesh would leave lo and hi at their inverted starting extremes.
    if (vertices.empty()) return {};
    glm::vec3 lo(std::numeric_limits<float>::max());
    glm::vec3 hi(std::numeric_limits<float>::lowest());
    for (const Vertex& v : vertices) {
        lo = glm::min(lo, v.position);
        hi = glm::max(hi, v.position);
    }
    // Centre and half sizes: x running from -1 to 3 gives centre 1 and extent 2.
    return {(lo + hi) * 0.5f, (hi - lo) * 0.5f};
}

bool MeshData::IsValid() const {
    if (indices.size() % 3 != 0) return false;
    for (std::uint32_t index : indices) {
        if (index >= vertices.size()) return false;
    }
    return true;
}

MeshData MeshData::FromLists(std::string name, const std::vector<glm::vec3>& positions,
                             const std::vector<std::uint32_t>& indices, const std::vector<glm::vec2>& uvs,
                             const std::vector<glm::vec4>& colors) {
    MeshData mesh;
    mesh.name = std::move(name);
    if ((!uvs.empty() && uvs.size() != positions.size()) || (!colors.empty() && colors.size() != positions.size())) {
        Log::Error("Mesh {0}: uv or colour list does not match its {1} positions", mesh.name, positions.size());
        // The mesh returned here has its name but no vertices or indices.
        return mesh;
    }
    mesh.vertices.resize(positions.size());
    for (std::size_t i = 0; i < positions.size(); ++i) {
        mesh.vertices[i].position = positions[i];
        if (!uvs.empty()) mesh.vertices[i].uv = uvs[i];
        if (!colors.empty()) mesh.vertices[i].color = colors[i];
    }
    mesh.indices = indices;
    if (!mesh.IsValid()) {
        Log::Error("Mesh {0}: triangle list is not valid", mesh.name);
        // The vertices go as well as the indices, so a caller gets either a complete mesh or an
        // empty one, never positions without their triangles.
        mesh.vertices.clear();
        mesh.indices.clear();
        return mesh;
    }
    mesh.RecalculateNormals();
    return mesh;
}

}  // namespace engine
