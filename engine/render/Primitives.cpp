// Procedural meshes. Round shapes are lathes: a profile of (radius, height, normal) points
// turned about the y axis. Triangle winding is chosen from the normals, so every triangle is
// clockwise seen from the side its normals face; degenerate triangles (poles, disc centres)
// are left out.
#include "engine/render/Primitives.h"

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
// Builds indexed triangle meshes from computed points. Plane and Quad hand a point function to
// AddGrid; the round shapes first make a profile, which AddLathe turns into such a function; Box
// places its corners directly. All of them end in AddVertex and AddTriangle, so normals must be in
// place before triangles are added: the winding is read from them. The helpers append to the mesh,
// which lets Cylinder join three lathes in one.
constexpr float DEGENERATE_AREA = 1e-12f;

struct ProfilePoint {
    float radius;
    float y;
    glm::vec2 normal;  // (outwards, up)
};

std::uint32_t AddVertex(MeshData& mesh, glm::vec3 position, glm::vec3 normal, glm::vec2 uv) {
    mesh.vertices.push_back({position, glm::normalize(normal), uv, glm::vec4(1.0f)});
    return static_cast<std::uint32_t>(mesh.vertices.size() - 1);
}

// The cross product points to one side of the triangle; if that opposes the summed vertex normals,
// swapping b and c turns it round. Callers may therefore pass corners in either direction.
void AddTriangle(MeshData& mesh, std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    const Vertex& va = mesh.vertices[a];
    const Vertex& vb = mesh.vertices[b];
    const Vertex& vc = mesh.vertices[c];
    const glm::vec3 face = glm::cross(vb.position - va.position, vc.position - va.position);
    // The squared length of the cross product is four times the squared area. Legs of 0.0005 at a
    // right angle give 2.5e-7, squared 6.25e-14, so very small triangles are dropped along with
    // collapsed ones.
    if (glm::dot(face, face) < DEGENERATE_AREA) return;
    if (glm::dot(face, va.normal + vb.normal + vc.normal) < 0.0f) std::swap(b, c);
    mesh.indices.insert(mesh.indices.end(), {a, b, c});
}

// Corners in order around the quad.
void AddQuad(MeshData& mesh, std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d) {
    AddTriangle(mesh, a, b, c);
    AddTriangle(mesh, a, c, d);
}

// A grid of (columns + 1) x (rows + 1) vertices from a point function over [0, 1]^2.
template <typename PointFn>
void AddGrid(MeshData& mesh, int columns, int rows, PointFn point) {
    // Indices are offset by the vertices already present, so a grid can be added to a mesh that
    // has others. Both counts must be at least 1, since they are divisors below.
    const auto first = static_cast<std::uint32_t>(mesh.vertices.size());
    for (int r = 0; r <= rows; ++r) {
        for (int c = 0; c <= columns; ++c) {
            const glm::vec2 uv(static_cast<float>(c) / columns, static_cast<float>(r) / rows);
            const auto [position, normal] = point(uv);
            AddVertex(mesh, position, normal, uv);
        }
    }
    const auto stride = static_cast<std::uint32_t>(columns + 1);
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            // Vertices lie row by row. With 16 columns the stride is 17, so cell (row 2, column 3)
            // starts at first + 37 and its upper neighbour is first + 54.
            const std::uint32_t a = first + static_cast<std::uint32_t>(r) * stride + static_cast<std::uint32_t>(c);
            AddQuad(mesh, a, a + 1, a + 1 + stride, a + stride);
        }
    }
}

// The profile needs two points or more. The first and last columns share positions but not u (0
// and 1), so a texture wraps without running backwards across the seam.
void AddLathe(MeshData& mesh, const std::vector<ProfilePoint>& profile, int segments) {
    const int rows = static_cast<int>(profile.size()) - 1;
    AddGrid(mesh, segments, rows, [&](glm::vec2 uv) {
        // Recovers the row index from v; rounding matters because r / rows * rows can land just
        // below the whole number, and truncation would pick the previous point.
        const auto row = static_cast<std::size_t>(std::lround(uv.y * static_cast<float>(rows)));
        const ProfilePoint& p = profile[row];
        const float angle = uv.x * glm::two_pi<float>();
        const glm::vec3 out(std::sin(angle), 0.0f, std::cos(angle));
        return std::pair{out * p.radius + glm::vec3(0.0f, p.y, 0.0f), out * p.normal.x + glm::vec3(0.0f, p.normal.y, 0.0f)};
    });
}

// Rows of a half sphere from its equator (latitude 0) to a pole, lifted by yOffset.
void AddCapRows(std::vector<ProfilePoint>& profile, float radius, float yOffset, int rings, bool top) {
    for (int k = 0; k <= rings; ++k) {
        // The bottom half runs from pole to equator and the top half from equator to pole, so the
        // two appended in turn give one profile rising in y.
        const float t = static_cast<float>(top ? k : rings - k) / rings;
        const float latitude = (top ? 1.0f : -1.0f) * t * glm::half_pi<float>();
        const glm::vec2 n(std::cos(latitude), std::sin(latitude));
        profile.push_back({radius * n.x, yOffset + radius * n.y, n});
    }
}
}  // namespace

MeshData Primitives::Box(glm::vec3 size) {
    MeshData mesh;
    mesh.name = "Cube";
    const glm::vec3 half = size * 0.5f;
    const glm::vec3 axes[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    for (int axis = 0; axis < 3; ++axis) {
        // The other two axes in cyclic order span the face: for y (axis 1), u is z and v is x.
        const glm::vec3 u = axes[(axis + 1) % 3];
        const glm::vec3 v = axes[(axis + 2) % 3];
        for (float sign : {1.0f, -1.0f}) {
            const glm::vec3 n = axes[axis] * sign;
            const glm::vec3 center = n * half;
            std::uint32_t corner[4];
            const glm::vec2 uvs[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
            for (int k = 0; k < 4; ++k) {
                // Maps uv 0 and 1 to -1 and +1 half extents. Corners are not shared between faces,
                // giving 24 vertices, so each face keeps its flat normal.
                const glm::vec3 offset = u * half * (uvs[k].x * 2 - 1) + v * half * (uvs[k].y * 2 - 1);
                corner[k] = AddVertex(mesh, center + offset, n, uvs[k]);
            }
            AddQuad(mesh, corner[0], corner[1], corner[2], corner[3]);
        }
    }
    return mesh;
}

MeshData Primitives::Plane(glm::vec2 size, int subdivisions) {
    MeshData mesh;
    mesh.name = "Plane";
    const int cells = std::max(1, subdivisions);
    AddGrid(mesh, cells, cells, [&](glm::vec2 uv) {
        return std::pair{glm::vec3((uv.x - 0.5f) * size.x, 0.0f, (uv.y - 0.5f) * size.y), glm::vec3(0, 1, 0)};
    });
    return mesh;
}

MeshData Primitives::Sphere(float radius, int segments, int rings) {
    MeshData mesh;
    mesh.name = "Sphere";
    std::vector<ProfilePoint> profile;
    // Odd ring counts round down: 7 gives 3 per half, 6 in all. The default 12 gives 6 + 7 = 13
    // profile points.
    const int half = std::max(1, rings / 2);
    AddCapRows(profile, radius, 0.0f, half, false);
    profile.pop_back();  // the equator row is shared with the upper half
    AddCapRows(profile, radius, 0.0f, half, true);
    AddLathe(mesh, profile, std::max(3, segments));
    return mesh;
}

MeshData Primitives::Cylinder(float radius, float height, int segments) {
    MeshData mesh;
    mesh.name = "Cylinder";
    const float h = height * 0.5f;
    const int n = std::max(3, segments);
    // Side and caps are separate lathes because rim vertices need different normals; sharing them
    // would shade the edge as if rounded.
    AddLathe(mesh, {{radius, -h, {1, 0}}, {radius, h, {1, 0}}}, n);
    AddLathe(mesh, {{0.0f, h, {0, 1}}, {radius, h, {0, 1}}}, n);
    AddLathe(mesh, {{radius, -h, {0, -1}}, {0.0f, -h, {0, -1}}}, n);
    return mesh;
}

MeshData Primitives::Capsule(float radius, float height, int segments, int ringsPerCap) {
    MeshData mesh;
    mesh.name = "Capsule";
    // Height includes the caps: 2 with radius 0.5 puts their centres at -0.5 and 0.5. Below twice
    // the radius the offset stays 0, the side collapses and a full sphere remains.
    const float offset = std::max(0.0f, height * 0.5f - radius);
    const int rings = std::max(1, ringsPerCap);
    std::vector<ProfilePoint> profile;
    AddCapRows(profile, radius, -offset, rings, false);
    AddCapRows(profile, radius, offset, rings, true);  // the step between the caps is the side
    AddLathe(mesh, profile, std::max(3, segments));
    return mesh;
}

MeshData Primitives::Quad(glm::vec2 size) {
    MeshData mesh;
    mesh.name = "Quad";
    AddGrid(mesh, 1, 1, [&](glm::vec2 uv) {
        return std::pair{glm::vec3((uv.x - 0.5f) * size.x, (uv.y - 0.5f) * size.y, 0.0f), glm::vec3(0, 0, -1)};
    });
    return mesh;
}

}  // namespace engine
