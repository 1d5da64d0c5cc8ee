// A renderer that draws nothing: it hands out handles, keeps the last frame it was given so
// tests can look at what would have been drawn, and reads back no pixels.
#pragma once

#include "engine/render/Renderer.h"

#include <unordered_set>

namespace engine {

class NullRenderer : public Renderer {
public:
    MeshHandle CreateMesh(const MeshData& mesh) override;
    void UpdateMesh(MeshHandle, const MeshData&) override {}
    void DestroyMesh(MeshHandle handle) override { meshes.erase(handle.id); }
    TextureHandle CreateTexture(const Image& image) override;
    void DestroyTexture(TextureHandle handle) override { textures.erase(handle.id); }

    void SetQuality(const RenderQuality& value) override { quality = value; }
    RenderQuality Quality() const override { return quality; }

    // Copies the frame (its pointers are not followed and may dangle afterwards).
    void Render(const RenderFrame& frame) override;
    std::optional<Image> ReadFrame() override { return std::nullopt; }
    std::string DeviceName() const override { return {}; }

    const RenderFrame& LastFrame() const { return lastFrame; }
    int FrameCount() const { return frameCount; }
    std::size_t LiveMeshCount() const { return meshes.size(); }
    std::size_t LiveTextureCount() const { return textures.size(); }

private:
    std::uint32_t nextId = 1;
    std::unordered_set<std::uint32_t> meshes;
    std::unordered_set<std::uint32_t> textures;
    RenderQuality quality;
    RenderFrame lastFrame;
    int frameCount = 0;
};

}  // namespace engine
