// A navigation mesh's Detour objects and point queries.
#include "engine/nav/NavMesh.h"

#include <DetourCrowd.h>
#include <DetourNavMeshQuery.h>

#include <glm/geometric.hpp>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/nav/NavigationSystem.h"

namespace engine {

namespace {
constexpr int QUERY_NODES = 2048;
constexpr float MAX_AGENT_RADIUS = 1.0f;  // metres; larger agents still walk, with coarser neighbour search
}  // namespace

NavMesh::NavMesh() : filter(std::make_unique<dtQueryFilter>()) {}

// The crowd and the query work on the mesh, so they go first. Detour's free functions accept null,
// which lets FromData drop a half-built object.
NavMesh::~NavMesh() {
    dtFreeCrowd(crowd);
    dtFreeNavMeshQuery(query);
    dtFreeNavMesh(mesh);
}

std::unique_ptr<NavMesh> NavMesh::FromData(unsigned char* data, int size) {
    std::unique_ptr<NavMesh> nav(new NavMesh());
    nav->mesh = dtAllocNavMesh();
    // With DT_TILE_FREE_DATA a successful init hands the data to the mesh, which frees it when it
    // is freed itself. The later failure below therefore must not free it again.
    if (!nav->mesh || dtStatusFailed(nav->mesh->init(data, size, DT_TILE_FREE_DATA))) {
        dtFree(data);  // a mesh that failed to take the data leaves it to us
        Log::Error("NavMesh: the baked mesh data is not valid");
        return nullptr;
    }
    nav->query = dtAllocNavMeshQuery();
    nav->crowd = dtAllocCrowd();
    if (!nav->query || dtStatusFailed(nav->query->init(nav->mesh, QUERY_NODES)) || !nav->crowd ||
        !nav->crowd->init(MAX_AGENTS, MAX_AGENT_RADIUS, nav->mesh)) {
        Log::Error("NavMesh: out of memory for the mesh's queries or crowd");
        return nullptr;
    }
    return nav;
}

bool NavMesh::FindNearest(const glm::vec3& point, const glm::vec3& halfExtents, glm::vec3& nearest, dtPolyRef* ref) const {
    dtPolyRef found = 0;
    float out[3];
    // Detour reports success even when no polygon lies in the box and leaves the reference at 0,
    // so both are tested. On failure `nearest` and `ref` are not written.
    if (dtStatusFailed(query->findNearestPoly(&point.x, &halfExtents.x, filter.get(), &found, out)) || found == 0) return false;
    nearest = {out[0], out[1], out[2]};
    if (ref) *ref = found;
    return true;
}

int NavMesh::PolygonCount() const {
    // The const pointer selects the public const overload of getTile; the non-const one is
    // private.
    const dtNavMesh* constMesh = mesh;
    int count = 0;
    for (int i = 0; i < mesh->getMaxTiles(); ++i) {
        const dtMeshTile* tile = constMesh->getTile(i);
        // The mesh has a fixed number of tile slots, and an unused one has no header.
        if (tile && tile->header) count += tile->header->polyCount;
    }
    return count;
}

bool NavMesh::SamplePosition(const glm::vec3& sourcePosition, NavMeshHit& hit, float maxDistance, int areaMask) {
    hit = NavMeshHit{};
    World* world = World::Current();
    // Only bit 0 stands for an area here, so ALL_AREAS (-1, every bit set) passes and a mask of 2
    // finds nothing.
    if (!world || maxDistance < 0.0f || (areaMask & 1) == 0) return false;
    float best = maxDistance;
    for (const NavMesh* nav : NavigationSystem::Meshes(*world)) {
        glm::vec3 nearest;
        // The search box reaches further at its corners than maxDistance: for 2 m, a point 2 m off
        // along both x and z is 2.83 m away. The distance test below turns such points down.
        if (!nav->FindNearest(sourcePosition, glm::vec3(maxDistance), nearest)) continue;
        const float d = glm::distance(nearest, sourcePosition);
        // `best` starts at maxDistance and shrinks with each hit, so a point exactly at the limit
        // counts, and of two equally near points the later mesh's wins.
        if (d > best) continue;
        best = d;
        hit = {nearest, d, true};
    }
    return hit.hit;
}

}  // namespace engine
