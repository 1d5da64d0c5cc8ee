// NavMeshBuilder: bakes a navigation mesh from world-space triangles with Recast (voxelise,
// keep what an agent can stand on, erode by the agent radius, monotone regions, contours,
// polygons, height detail) and hands it to Detour.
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
    // Floors must lie within this distance of the origin on every axis (metres): beyond it a
    // float is too coarse for the cells.
    static constexpr float MAX_FLOOR_COORDINATE = 100000.0f;
    // The most cells a side of the voxel grid may have (512 m at the usual 0.125 m cells; a
    // stage has a few hundred). A larger grid would take gigabytes, and its size overflows
    // Recast's arithmetic long before a float runs out.
    static constexpr int MAX_GRID_CELLS = 4096;

    // Null (with an error logged) when nothing walkable comes out or Recast fails. Floors that
    // are not finite, lie too far out, or span more than the grid or the heights Recast holds are
    // refused before anything is built, with the reason in the error.
    static std::unique_ptr<NavMesh> Build(const NavMeshGeometry& geometry, const NavMeshBuildSettings& settings = {});
};

}  // namespace engine
