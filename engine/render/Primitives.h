// Procedural meshes for props built in prefab files. Sizes follow the usual engine
// primitives: a unit cube, a 10 x 10 plane facing up, a sphere of diameter 1, a cylinder and
// a capsule of height 2 and radius 0.5, a unit quad facing -z (towards a camera looking +z).
// Round shapes default to 16 segments: smooth enough at phone sizes, and vertex work is what
// software GL spends most on.
#pragma once

#include "engine/core/MeshData.h"

namespace engine {

class Primitives {
public:
    static MeshData Box(glm::vec3 size = glm::vec3(1.0f));
    static MeshData Plane(glm::vec2 size = glm::vec2(10.0f), int subdivisions = 10);
    static MeshData Sphere(float radius = 0.5f, int segments = 16, int rings = 12);
    static MeshData Cylinder(float radius = 0.5f, float height = 2.0f, int segments = 16);
    static MeshData Capsule(float radius = 0.5f, float height = 2.0f, int segments = 16, int ringsPerCap = 4);
    static MeshData Quad(glm::vec2 size = glm::vec2(1.0f));
};

}  // namespace engine
