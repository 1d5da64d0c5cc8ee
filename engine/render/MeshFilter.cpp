// Holding an object's mesh.
#include "engine/render/MeshFilter.h"

#include "engine/assets/Fields.h"
#include "engine/render/Primitives.h"

namespace engine {

void MeshFilter::SetMesh(MeshData value) {
    mesh = std::move(value);
    ++revision;
}

void MeshFilter::Serialize(Fields& fields) {
    fields.Field("primitive", primitive);
    fields.Field("size", size);
    fields.Field("radius", radius);
    fields.Field("height", height);
    if (fields.IsReading() && !primitive.empty()) BuildPrimitive(fields);
}

void MeshFilter::BuildPrimitive(Fields& fields) {
    if (primitive == "Box") SetMesh(Primitives::Box(size));
    else if (primitive == "Plane") SetMesh(Primitives::Plane(glm::vec2(size.x, size.z), 1));
    else if (primitive == "Quad") SetMesh(Primitives::Quad(glm::vec2(size.x, size.y)));
    else if (primitive == "Sphere") SetMesh(Primitives::Sphere(radius));
    else if (primitive == "Cylinder") SetMesh(Primitives::Cylinder(radius, height));
    else if (primitive == "Capsule") SetMesh(Primitives::Capsule(radius, height));
    else {
        fields.Error("unknown primitive \"" + primitive + "\" (Box, Plane, Quad, Sphere, Cylinder, Capsule)");
        return;
    }
    RecalculateBounds();
}

}  // namespace engine
