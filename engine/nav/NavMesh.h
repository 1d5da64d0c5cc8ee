// NavMesh: one baked navigation mesh (a loaded scene's walkable floor) with the query object
// and the crowd of agents that walk on it. The navigation system owns one per scene that has
// floors; SamplePosition asks every mesh of the current world.
#pragma once

#include <memory>

#include <DetourNavMesh.h>
#include <glm/vec3.hpp>

#include "engine/nav/NavMeshHit.h"

class dtNavMeshQuery;
class dtCrowd;
class dtQueryFilter;

namespace engine {

class NavMesh {
public:
    static constexpr int ALL_AREAS = -1;  // the mesh has one area type, bit 0
    static constexpr int MAX_AGENTS = 128;  // per mesh

    // The point of the current world's navigation meshes nearest to sourcePosition, when one
    // lies within maxDistance (metres, straight line). Builds meshes whose floors changed.
    static bool SamplePosition(const glm::vec3& sourcePosition, NavMeshHit& hit, float maxDistance,
                               int areaMask = ALL_AREAS);

    // Takes ownership of baked Detour data (as made by dtCreateNavMeshData); null on bad data.
    static std::unique_ptr<NavMesh> FromData(unsigned char* data, int size);
    ~NavMesh();
    NavMesh(const NavMesh&) = delete;
    NavMesh& operator=(const NavMesh&) = delete;

    // The nearest mesh point within the box of halfExtents around point.
    bool FindNearest(const glm::vec3& point, const glm::vec3& halfExtents, glm::vec3& nearest, dtPolyRef* ref = nullptr) const;
    int PolygonCount() const;

    dtNavMeshQuery& Query() const { return *query; }
    dtCrowd& Crowd() const { return *crowd; }
    const dtQueryFilter& Filter() const { return *filter; }

private:
    NavMesh();
    dtNavMesh* mesh = nullptr;
    dtNavMeshQuery* query = nullptr;
    dtCrowd* crowd = nullptr;
    std::unique_ptr<dtQueryFilter> filter;
};

}  // namespace engine
