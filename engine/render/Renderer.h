// The renderer interface: resources by handle, quality settings, one Render call per frame
// from a RenderFrame, and read-back of the frame just drawn. Backends: GLRenderer (OpenGL
// 3.3 core) and NullRenderer (no GL, for tests and runs that draw nothing).
#pragma once

#include "engine/core/MeshData.h"
#include "engine/render/Image.h"
#include "engine/render/RenderFrame.h"

#include <optional>
#include <string>

namespace engine {

struct RenderQuality {
    float renderScale = 1.0f;  // size of the 3D image relative to the window (0.1 .. 2)
    int msaaSamples = 1;       // 1 or less: off; clamped to what the driver offers
};

class Renderer {
public:
    virtual ~Renderer() = default;

    // Meshes and textures live until destroyed or until the renderer goes. Destroying a
    // handle twice, or none, does nothing.
    virtual MeshHandle CreateMesh(const MeshData& mesh) = 0;
    virtual void UpdateMesh(MeshHandle handle, const MeshData& mesh) = 0;
    virtual void DestroyMesh(MeshHandle handle) = 0;
    virtual TextureHandle CreateTexture(const Image& image) = 0;
    virtual void DestroyTexture(TextureHandle handle) = 0;

    virtual void SetQuality(const RenderQuality& quality) = 0;
    virtual RenderQuality Quality() const = 0;

    // Draws the frame into the window's back buffer (call before swapping it).
    virtual void Render(const RenderFrame& frame) = 0;
    // The frame last drawn by Render, rows from the top; null when nothing was drawn or the
    // backend draws nothing. Call before the window swaps its buffers.
    virtual std::optional<Image> ReadFrame() = 0;

    virtual std::string DeviceName() const = 0;  // the GPU, empty without one
};

}  // namespace engine
