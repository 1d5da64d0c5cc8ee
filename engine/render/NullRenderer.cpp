// The renderer that draws nothing.
#include "engine/render/NullRenderer.h"

namespace engine {

// Meshes and textures take ids from one counter that starts at 1, so, short of overflow, they
// never share an id or get 0.
MeshHandle NullRenderer::CreateMesh(const MeshData&) {
    const MeshHandle handle{nextId++};
    meshes.insert(handle.id);
    return handle;
}

TextureHandle NullRenderer::CreateTexture(const Image&) {
    const TextureHandle handle{nextId++};
    textures.insert(handle.id);
    return handle;
}

void NullRenderer::Render(const RenderFrame& frame) {
    lastFrame = frame;
    ++frameCount;
}

}  // namespace engine
