// NavMeshBuilder: bakes a navigation mesh from world-space triangles with Recast (voxelise,
// keep what an agent can stand on, erode by the agent radius, regions, contours, polygons,
// height detail) and hands it to Detour.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshBuildSettings.h"

namespace engine {

struct MeshData;

// World-space triangles gathered from the floors of a scene.
struct NavMeshGeometry {
    std::vector<float> vertices;  // x, y, z per vertex
    std::vector<int> triangles;   // three vertex indices per triangle, Recast's winding

    // Adds a mesh placed by a local-to-world matrix.
    void Add(const MeshData& mesh, const glm::mat4& localToWorld);
    bool Empty() const { return triangles.empty(); }
};

class NavMeshBuilder {
public:
    // Null (with an error logged) when nothing walkable comes out or Recast fails.
    static std::unique_ptr<NavMesh> Build(const NavMeshGeometry& geometry, const NavMeshBuildSettings& settings = {});
};

}  // namespace engine
