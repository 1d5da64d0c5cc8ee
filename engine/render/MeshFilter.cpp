// Holding an object's mesh.
#include "engine/render/MeshFilter.h"

namespace engine {

void MeshFilter::SetMesh(MeshData value) {
    mesh = std::move(value);
    ++revision;
}

}  // namespace engine
