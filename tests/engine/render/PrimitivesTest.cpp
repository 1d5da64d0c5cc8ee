// Procedural meshes: sizes, counts, unit normals and winding that matches the normals.
#include "engine/render/Primitives.h"

#include "engine/core/Log.h"

#include <gtest/gtest.h>
#include <glm/geometric.hpp>

#include <functional>
#include <ostream>

namespace engine {
namespace {

// Builds the basic meshes from a table and checks them in two ways: name, counts and bounds
// against the table row, and normals against the mesh's own triangles. Both parameterised tests
// run for each row and call its build function anew, so they share no mesh. The last two tests
// make meshes from plain lists instead, one with normals worked out from the indices and one with
// lists that must be refused.
struct PrimitiveCase {
    const char* name;
    std::function<MeshData()> build;
    std::size_t vertices;
    std::size_t triangles;
    glm::vec3 extents;
};

// GoogleTest finds this function by argument lookup and prints the name, where it would otherwise
// show the bytes of the struct.
void PrintTo(const PrimitiveCase& c, std::ostream* out) { *out << c.name; }

class PrimitivesTest : public ::testing::TestWithParam<PrimitiveCase> {};

TEST_P(PrimitivesTest, HasExpectedShape) {
    const PrimitiveCase& c = GetParam();
    const MeshData mesh = c.build();
    EXPECT_EQ(mesh.name, c.name);
    EXPECT_TRUE(mesh.IsValid());
    // For the sphere with 8 segments and 4 rings, 9 columns by 5 rows give 45 vertices, and 64
    // triangles less 8 at each pole give 48.
    EXPECT_EQ(mesh.vertices.size(), c.vertices);
    EXPECT_EQ(mesh.TriangleCount(), c.triangles);
    const Bounds bounds = mesh.CalculateBounds();
    for (int axis = 0; axis < 3; ++axis) {
        EXPECT_NEAR(bounds.center[axis], 0.0f, 1e-5f);
        EXPECT_NEAR(bounds.extents[axis], c.extents[axis], 1e-5f) << "axis " << axis;
    }
}

TEST_P(PrimitivesTest, NormalsAreUnitAndTrianglesFaceThem) {
    const MeshData mesh = GetParam().build();
    for (const Vertex& v : mesh.vertices) EXPECT_NEAR(glm::length(v.normal), 1.0f, 1e-5f);
    for (std::size_t t = 0; t < mesh.indices.size(); t += 3) {
        const Vertex& a = mesh.vertices[mesh.indices[t]];
        const Vertex& b = mesh.vertices[mesh.indices[t + 1]];
        const Vertex& c = mesh.vertices[mesh.indices[t + 2]];
        // The cross product of two edges points to the side the winding faces. It is compared with
        // the sum of the three vertex normals, since on a round shape no single one matches the
        // face. A triangle without area gives 0 and fails as well.
        const glm::vec3 face = glm::cross(b.position - a.position, c.position - a.position);
        ASSERT_GT(glm::dot(face, a.normal + b.normal + c.normal), 0.0f) << "triangle " << t / 3;
    }
}

// Lathes have (segments + 1) columns; poles and disc centres lose their degenerate triangles.
INSTANTIATE_TEST_SUITE_P(
    Shapes, PrimitivesTest,
    ::testing::Values(PrimitiveCase{"Cube", [] { return Primitives::Box(); }, 24, 12, {0.5f, 0.5f, 0.5f}},
                      PrimitiveCase{"Cube", [] { return Primitives::Box({2, 4, 6}); }, 24, 12, {1, 2, 3}},
                      PrimitiveCase{"Plane", [] { return Primitives::Plane(); }, 121, 200, {5, 0, 5}},
                      PrimitiveCase{"Sphere", [] { return Primitives::Sphere(0.5f, 8, 4); }, 45, 48, {0.5f, 0.5f, 0.5f}},
                      PrimitiveCase{"Cylinder", [] { return Primitives::Cylinder(0.5f, 2.0f, 8); }, 54, 32, {0.5f, 1, 0.5f}},
                      PrimitiveCase{"Capsule", [] { return Primitives::Capsule(0.5f, 2.0f, 8, 2); }, 54, 64, {0.5f, 1, 0.5f}},
                      PrimitiveCase{"Quad", [] { return Primitives::Quad(); }, 4, 2, {0.5f, 0.5f, 0}}),
    [](const ::testing::TestParamInfo<PrimitiveCase>& info) { return info.param.name + std::to_string(info.index); });

TEST(MeshData, FromListsComputesNormalsFromTriangles) {
    const MeshData quad = MeshData::FromLists("FullscreenQuad", {{1, 1, 0}, {-1, -1, 0}, {-1, 1, 0}, {1, -1, 0}},
                                              {0, 1, 2, 3, 1, 0}, {{1, 1}, {0, 0}, {0, 1}, {1, 0}});
    ASSERT_EQ(quad.vertices.size(), 4u);
    for (const Vertex& v : quad.vertices) {
        // Triangle 0, 1, 2 has the edges (-2, -2, 0) and (-2, 0, 0), whose cross product is (0, 0,
        // -4). The second triangle gives the same, so the two shared vertices have no conflict.
        EXPECT_NEAR(v.normal.z, -1.0f, 1e-6f);  // clockwise seen from -z: faces a camera looking +z
        EXPECT_EQ(v.color, glm::vec4(1.0f));
    }
    EXPECT_EQ(quad.vertices[2].uv, glm::vec2(0, 1));
}

TEST(MeshData, FromListsRejectsBadLists) {
    struct Case { std::vector<std::uint32_t> indices; std::vector<glm::vec2> uvs; };
    // In turn: an index of 3 with only three vertices, an index count that is no multiple of
    // three, and one uv for three vertices.
    const Case cases[] = {{{0, 1, 3}, {}}, {{0, 1}, {}}, {{0, 1, 2}, {{0, 0}}}};
    for (const Case& c : cases) {
        // A new capture for each case, so the count of one error belongs to that case alone.
        LogCapture capture;
        const MeshData mesh = MeshData::FromLists("Bad", {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, c.indices, c.uvs);
        EXPECT_TRUE(mesh.vertices.empty());
        EXPECT_TRUE(mesh.indices.empty());
        EXPECT_EQ(capture.Count(LogLevel::Error), 1);
    }
}

}  // namespace
}  // namespace engine
