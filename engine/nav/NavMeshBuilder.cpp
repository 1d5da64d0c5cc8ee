// The Recast pipeline, one solo mesh per scene.
#include "engine/nav/NavMeshBuilder.h"

#include <Recast.h>
#include <DetourNavMeshBuilder.h>

#include <algorithm>
#include <cmath>
#include <iomanip>
#include <sstream>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/MeshData.h"

namespace engine {

namespace {

// Turns floor triangles into a Detour mesh in one pass that stops at the first failure and then
// gives null. NavMeshGeometry::Add gathers the triangles, BoundsProblem refuses what Recast could
// not hold, and MakeConfig turns metres into cells. Voxelise and BuildPolygons then fill one
// RecastParts in order, each stage reading what the earlier ones left there. ToDetour packs the
// outcome into a block of its own, so the parts can be freed when Build returns.
constexpr unsigned short WALKABLE_FLAG = 1;

// Recast's messages go to the engine log.
class RecastLog : public rcContext {
public:
    // True switches rcContext's logging on; without it doLog would not be called and Recast's
    // failures would go unreported.
    RecastLog() : rcContext(true) {}

protected:
    // Progress messages are dropped; only errors and warnings pass.
    void doLog(const rcLogCategory category, const char* msg, const int) override {
        if (category == RC_LOG_ERROR) Log::Error("NavMeshBuilder: {0}", msg);
        else if (category == RC_LOG_WARNING) Log::Warning("NavMeshBuilder: {0}", msg);
    }
};

// Owners for Recast's intermediate results.
struct RecastParts {
    // A failed allocation leaves a null here, so Allocated has to be asked before the parts are
    // used. Pass the struct by reference: a copy would free the same pointers twice.
    rcHeightfield* solid = rcAllocHeightfield();
    rcCompactHeightfield* compact = rcAllocCompactHeightfield();
    rcContourSet* contours = rcAllocContourSet();
    rcPolyMesh* polys = rcAllocPolyMesh();
    rcPolyMeshDetail* detail = rcAllocPolyMeshDetail();
    ~RecastParts() {
        rcFreeHeightField(solid);
        rcFreeCompactHeightfield(compact);
        rcFreeContourSet(contours);
        rcFreePolyMesh(polys);
        rcFreePolyMeshDetail(detail);
    }
    bool Allocated() const { return solid && compact && contours && polys && detail; }
};

rcConfig MakeConfig(const NavMeshGeometry& geometry, const NavMeshBuildSettings& s) {
    rcConfig cfg{};
    cfg.cs = s.cellSize;
    cfg.ch = s.cellHeight;
    cfg.walkableSlopeAngle = s.agentMaxSlope;
    // Headroom rounds up and climb rounds down, so rounding never lets an agent through a gap too
    // low or up a step too high. The defaults give 1.6 / 0.05 = 32 cells and 0.3 / 0.05 = 6 cells.
    cfg.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / cfg.ch));
    cfg.walkableClimb = static_cast<int>(std::floor(s.agentMaxClimb / cfg.ch));
    // Recast keeps one more cell off the edge than it erodes: the mesh edge ends up about one
    // agent radius (rounded up to whole cells) inside the floor's edge.
    cfg.walkableRadius = std::max(0, static_cast<int>(std::ceil(s.agentRadius / cfg.cs)) - 1);
    cfg.maxEdgeLen = static_cast<int>(s.maxEdgeLength / cfg.cs);
    cfg.maxSimplificationError = s.maxEdgeError;
    const float cellsPerMetre = 1.0f / cfg.cs;
    // The setting is a side length, Recast wants an area in cells: 2 m at 0.1 m cells is 20 by 20,
    // or 400 cells. Regions under four times that, 1600, are merged into neighbours where
    // possible.
    cfg.minRegionArea = static_cast<int>(s.minRegionSize * s.minRegionSize * cellsPerMetre * cellsPerMetre);
    cfg.mergeRegionArea = cfg.minRegionArea * 4;
    // Detour refuses polygons with more corners than this.
    cfg.maxVertsPerPoly = DT_VERTS_PER_POLYGON;
    // Recast takes these two in world units, unlike the simplification error above, which stays in
    // cells: 6 cells become 0.6 m and 1 cell of height 0.05 m.
    cfg.detailSampleDist = s.detailSampleDistance * cfg.cs;
    cfg.detailSampleMaxError = s.detailSampleMaxError * cfg.ch;
    const int vertexCount = static_cast<int>(geometry.vertices.size() / 3);
    rcCalcBounds(geometry.vertices.data(), vertexCount, cfg.bmin, cfg.bmax);
    cfg.bmax[1] += s.agentHeight;  // headroom above the highest floor
    // Must follow the bounds, which it divides into cells. The height it fills in counts cells
    // along z, not upwards.
    rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);
    return cfg;
}

// Four significant digits: 12.3456 reads "12.35 m" and 123456 reads "1.235e+05 m".
std::string Metres(double value) {
    std::ostringstream text;
    text << std::setprecision(4) << value << " m";
    return text.str();
}

// Why Recast cannot be given these floors, or empty when it can: checked before the build,
// because Recast trusts its input (a grid size that overflows an int crashes its erosion).
std::string BoundsProblem(const NavMeshGeometry& geometry, const NavMeshBuildSettings& s) {
    double low[3] = {0, 0, 0}, high[3] = {0, 0, 0};
    for (std::size_t i = 0; i < geometry.vertices.size(); ++i) {
        const float v = geometry.vertices[i];
        // Comes before the range test because a NaN compares false with any limit and would slip
        // past it.
        if (!std::isfinite(v)) return "a floor corner is not finite";
        if (std::fabs(v) > NavMeshBuilder::MAX_FLOOR_COORDINATE)
            return "the floors lie outside " + std::to_string(static_cast<int>(NavMeshBuilder::MAX_FLOOR_COORDINATE)) +
                   " m of the origin (a corner at " + Metres(v) + ")";
        // The first corner replaces the zeros on each axis, so floors between x = 50 and x = 60
        // span 10 m and not 60.
        const std::size_t axis = i % 3;
        low[axis] = i < 3 ? v : std::min<double>(low[axis], v);
        high[axis] = i < 3 ? v : std::max<double>(high[axis], v);
    }
    // The grid as rcCalcGridSize counts it, in doubles so that nothing overflows here.
    const double across = (high[0] - low[0]) / s.cellSize + 0.5, along = (high[2] - low[2]) / s.cellSize + 0.5;
    // The added half rounds to the nearest cell: at 0.1 m cells a 0.06 m strip counts 1.1 and
    // passes, a 0.04 m one counts 0.9 and is refused.
    if (across < 1 || along < 1)
        return "the floors span " + Metres(high[0] - low[0]) + " by " + Metres(high[2] - low[2]) + ", less than one cell (" +
               Metres(s.cellSize) + ") one way";
    if (across > NavMeshBuilder::MAX_GRID_CELLS || along > NavMeshBuilder::MAX_GRID_CELLS)
        return "the floors span " + Metres(high[0] - low[0]) + " by " + Metres(high[2] - low[2]) + ", " +
               std::to_string(static_cast<long long>(across)) + " by " + std::to_string(static_cast<long long>(along)) +
               " cells; a mesh is at most " + std::to_string(NavMeshBuilder::MAX_GRID_CELLS) + " by " +
               std::to_string(NavMeshBuilder::MAX_GRID_CELLS);
    // Span heights are RC_SPAN_HEIGHT_BITS wide: higher floors would be cut off unseen.
    const double tallest = RC_SPAN_MAX_HEIGHT * static_cast<double>(s.cellHeight);
    // The agent's height counts too, because MakeConfig raises the top of the grid by it.
    if (high[1] - low[1] + s.agentHeight > tallest)
        return "the floors are " + Metres(high[1] - low[1]) + " high; a mesh holds at most " + Metres(tallest - s.agentHeight);
    return {};
}

bool Voxelise(RecastLog& ctx, const NavMeshGeometry& geometry, const rcConfig& cfg, RecastParts& parts) {
    const int nv = static_cast<int>(geometry.vertices.size() / 3);
    const int nt = static_cast<int>(geometry.triangles.size() / 3);
    if (!rcCreateHeightfield(&ctx, *parts.solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch)) return false;
    // Triangles start as not walkable and only those within the slope limit are marked. Steep ones
    // are still rasterised, so they stand as obstacles.
    std::vector<unsigned char> areas(static_cast<size_t>(nt), RC_NULL_AREA);
    rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, geometry.vertices.data(), nv, geometry.triangles.data(), nt,
                            areas.data());
    if (!rcRasterizeTriangles(&ctx, geometry.vertices.data(), nv, geometry.triangles.data(), areas.data(), nt,
                              *parts.solid, cfg.walkableClimb))
        return false;
    // Makes low obstacles walkable when they rise no more than the climb above a walkable span. It
    // has to run before the ledge filter, whose effect it would otherwise undo.
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *parts.solid);
    rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *parts.solid);
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *parts.solid);
    return true;
}

bool BuildPolygons(RecastLog& ctx, const rcConfig& cfg, RecastParts& parts) {
    if (!rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *parts.solid, *parts.compact)) return false;
    // Erosion comes before the regions, which are made from the cells it leaves walkable; later it
    // would no longer shape the polygons.
    if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *parts.compact)) return false;
    // Monotone regions need no distance field: the cheapest partition, and platforms are
    // plain enough for its long polygons.
    if (!rcBuildRegionsMonotone(&ctx, *parts.compact, 0, cfg.minRegionArea, cfg.mergeRegionArea)) return false;
    if (!rcBuildContours(&ctx, *parts.compact, cfg.maxSimplificationError, cfg.maxEdgeLen, *parts.contours)) return false;
    if (!rcBuildPolyMesh(&ctx, *parts.contours, cfg.maxVertsPerPoly, *parts.polys)) return false;
    // Reads the compact heightfield again for the floor's true heights, so that part must live
    // until here.
    return rcBuildPolyMeshDetail(&ctx, *parts.polys, *parts.compact, cfg.detailSampleDist, cfg.detailSampleMaxError,
                                 *parts.detail);
}

std::unique_ptr<NavMesh> ToDetour(const rcConfig& cfg, const NavMeshBuildSettings& s, RecastParts& parts) {
    rcPolyMesh& pm = *parts.polys;
    // Recast leaves the flags at zero, and a Detour query filter passes over a polygon without
    // flags: agents would find no mesh.
    for (int i = 0; i < pm.npolys; ++i)
        if (pm.areas[i] == RC_WALKABLE_AREA) pm.flags[i] = WALKABLE_FLAG;
    dtNavMeshCreateParams params{};
    params.verts = pm.verts;
    params.vertCount = pm.nverts;
    params.polys = pm.polys;
    params.polyAreas = pm.areas;
    params.polyFlags = pm.flags;
    params.polyCount = pm.npolys;
    params.nvp = pm.nvp;
    params.detailMeshes = parts.detail->meshes;
    params.detailVerts = parts.detail->verts;
    params.detailVertsCount = parts.detail->nverts;
    params.detailTris = parts.detail->tris;
    params.detailTriCount = parts.detail->ntris;
    // Detour takes metres here, so the settings go in unrounded instead of the cell counts in cfg.
    params.walkableHeight = s.agentHeight;
    params.walkableRadius = s.agentRadius;
    params.walkableClimb = s.agentMaxClimb;
    rcVcopy(params.bmin, pm.bmin);
    rcVcopy(params.bmax, pm.bmax);
    params.cs = cfg.cs;
    params.ch = cfg.ch;
    params.buildBvTree = true;
    unsigned char* data = nullptr;
    int size = 0;
    // Copies everything the params point at into one new block. It fails, for instance, when the
    // mesh has too many vertices for 16-bit indices.
    if (!dtCreateNavMeshData(&params, &data, &size)) {
        Log::Error("NavMeshBuilder: Detour could not take the polygons");
        return nullptr;
    }
    return NavMesh::FromData(data, size);
}

}  // namespace

void NavMeshGeometry::Add(const MeshData& mesh, const glm::mat4& localToWorld) {
    // Taken before this mesh's vertices go in, to shift its indices past those already there:
    // after a floor of 4 vertices, triangle 0, 1, 2 becomes 4, 5, 6.
    const int base = static_cast<int>(vertices.size() / 3);
    for (const Vertex& v : mesh.vertices) {
        const glm::vec4 w = localToWorld * glm::vec4(v.position, 1.0f);
        vertices.insert(vertices.end(), {w.x, w.y, w.z});
    }
    // A mirroring transform turns the winding round; Recast takes a face as walkable by it.
    const bool mirrored = glm::determinant(glm::mat3(localToWorld)) < 0.0f;
    // An incomplete last triangle is left out: 8 indices give two triangles.
    for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
        const int a = base + static_cast<int>(mesh.indices[i]);
        const int b = base + static_cast<int>(mesh.indices[i + 1]);
        const int c = base + static_cast<int>(mesh.indices[i + 2]);
        if (mirrored) triangles.insert(triangles.end(), {a, c, b});
        else triangles.insert(triangles.end(), {a, b, c});
    }
}

std::unique_ptr<NavMesh> NavMeshBuilder::Build(const NavMeshGeometry& geometry, const NavMeshBuildSettings& settings) {
    if (geometry.Empty()) {
        Log::Error("NavMeshBuilder: no floor triangles to build from");
        return nullptr;
    }
    // Has to precede MakeConfig, whose integer grid size relies on these limits.
    if (const std::string problem = BoundsProblem(geometry, settings); !problem.empty()) {
        Log::Error("NavMeshBuilder: {0}", problem);
        return nullptr;
    }
    RecastLog ctx;
    RecastParts parts;
    if (!parts.Allocated()) {
        Log::Error("NavMeshBuilder: out of memory");
        return nullptr;
    }
    const rcConfig cfg = MakeConfig(geometry, settings);
    // No message is added here: Recast reports its own errors through ctx.
    if (!Voxelise(ctx, geometry, cfg, parts) || !BuildPolygons(ctx, cfg, parts)) return nullptr;
    // Recast can succeed and still leave nothing, as when erosion eats a narrow floor whole.
    // Stopping here names the radius as the cause, where Detour would merely refuse the empty
    // mesh.
    if (parts.polys->npolys == 0) {
        Log::Error("NavMeshBuilder: the floors leave no walkable area for an agent of radius {0} m", settings.agentRadius);
        return nullptr;
    }
    return ToDetour(cfg, settings, parts);
}

}  // namespace engine
