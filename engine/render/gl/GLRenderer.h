// The OpenGL 3.3 core backend. Needs the window's context current when made and whenever it
// is called. With render scale 1, no multisampling and no bloom the 3D image is drawn straight
// into the window; otherwise into an off-screen target that is resolved, bloomed and scaled
// to the window. The UI is always drawn at window resolution on top.
#pragma once

#include "engine/render/Renderer.h"
#include "engine/render/gl/GLBloom.h"
#include "engine/render/gl/GLFramebuffer.h"
#include "engine/render/gl/GLMeshStore.h"
#include "engine/render/gl/GLScenePass.h"
#include "engine/render/gl/GLTextureStore.h"
#include "engine/render/gl/GLUiPass.h"

#include <memory>

namespace engine {

class GLRenderer : public Renderer {
public:
    // Null (with an error log) when no GL 3.3 context is current or a shader fails.
    static std::unique_ptr<GLRenderer> Create();
    ~GLRenderer() override;

    MeshHandle CreateMesh(const MeshData& mesh) override { return meshes.Create(mesh); }
    void UpdateMesh(MeshHandle handle, const MeshData& mesh) override { meshes.Update(handle, mesh); }
    void DestroyMesh(MeshHandle handle) override { meshes.Destroy(handle); }
    TextureHandle CreateTexture(const Image& image) override { return textures.Create(image); }
    void DestroyTexture(TextureHandle handle) override { textures.Destroy(handle); }

    void SetQuality(const RenderQuality& value) override;
    RenderQuality Quality() const override { return quality; }
    int MaxSamples() const { return maxSamples; }

    void Render(const RenderFrame& frame) override;
    std::optional<Image> ReadFrame() override;
    std::string DeviceName() const override { return deviceName; }

private:
    GLRenderer();
    bool DrawOffscreen(const RenderFrame& frame);
    void Blit(GLuint scene, GLuint glow, float glowIntensity, int width, int height);

    GLMeshStore meshes;
    GLTextureStore textures;
    GLScenePass scene;
    GLUiPass ui;
    GLBloom bloom;
    GLProgram blit;
    GLuint emptyVao = 0;
    GLFramebuffer sceneTarget;
    GLFramebuffer resolveTarget;
    RenderQuality quality;
    int maxSamples = 1;
    int lastWidth = 0;  // size of the frame last drawn, 0 before the first
    int lastHeight = 0;
    std::string deviceName;
};

}  // namespace engine
