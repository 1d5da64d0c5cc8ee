// The OpenGL 3.3 core backend. Needs the window's context current when made and whenever it
// is called. With render scale 1, no multisampling and no bloom the 3D image is drawn straight
// into the surface; otherwise into an off-screen target that is resolved, bloomed and scaled
// to the surface. The UI is always drawn at surface resolution on top. The surface is the
// window itself unless the frame names a window of another size: then the surface is a target
// of its own, scaled to fill the window at the end. Software rasterisers draw without
// multisampling, whatever was asked. Destroy the renderer before the window whose context it
// uses.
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

    // Quality() is what was asked (clamped to the renderer's range); DrawnQuality() what the
    // frames are drawn with on this driver.
    void SetQuality(const RenderQuality& value) override;
    RenderQuality Quality() const override { return quality; }
    RenderQuality DrawnQuality() const { return QualityToDraw(deviceName, quality, maxSamples); }
    int MaxSamples() const { return maxSamples; }

    // True for a GL_RENDERER string of a rasteriser that runs on the CPU (Mesa's llvmpipe and
    // softpipe, SwiftShader).
    static bool IsSoftwareRasteriser(const std::string& device);
    // What a driver named device with at most maxSamples draws when asked for quality: the
    // render scale as asked; multisampling clamped to what the driver offers, and none on a
    // software rasteriser, where every sample is shaded on the CPU and doubles the frame's cost.
    static RenderQuality QualityToDraw(const std::string& device, const RenderQuality& asked, int maxSamples);

    void Render(const RenderFrame& frame) override;
    std::optional<Image> ReadFrame() override;
    std::string DeviceName() const override { return deviceName; }

private:
    GLRenderer();
    bool DrawOffscreen(const RenderFrame& frame, const RenderQuality& drawn, GLuint output);
    void Blit(GLuint scene, GLuint glow, float glowIntensity, GLuint output, int width, int height);

    GLMeshStore meshes;
    GLTextureStore textures;
    GLScenePass scene;
    GLUiPass ui;
    GLBloom bloom;
    GLProgram blit;
    GLuint emptyVao = 0;
    GLFramebuffer sceneTarget;
    GLFramebuffer resolveTarget;
    GLFramebuffer surfaceTarget;  // the whole frame, when the window shows it at another size
    RenderQuality quality;
    int maxSamples = 1;
    int lastWidth = 0;  // size of the window's picture last drawn, 0 before the first
    int lastHeight = 0;
    std::string deviceName;
};

}  // namespace engine
