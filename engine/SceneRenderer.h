// SceneRenderer: each frame, turns the world's camera, light, mesh renderers, particle systems,
// post volume and UI into a RenderFrame and hands it to the renderer. It uploads meshes,
// pictures and font atlases on first use and frees the uploads of objects that are gone.
// It sits at the top of the engine because it joins render, camera and ui.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/FrameSystem.h"
#include "engine/core/Handle.h"
#include "engine/render/Font.h"
#include "engine/render/RenderFrame.h"
#include "engine/render/Renderer.h"

namespace engine {

class MeshFilter;
struct Picture;

class SceneRenderer : public FrameSystem {
public:
    // The renderer must outlive this object. width/height: the drawable size in pixels.
    explicit SceneRenderer(Renderer& renderer);
    ~SceneRenderer() override;

    // The surface the game draws at; the window that shows it, when that differs (the frame is
    // scaled to fill it). Setting the surface makes the window the same size until told apart.
    void SetSurfaceSize(int width, int height);
    void SetWindowSize(int width, int height);
    // While off, the render phase builds and draws nothing (a headless run that no one
    // watches draws only the frames it writes out). On by default.
    void SetDrawing(bool on) { drawing = on; }
    bool IsDrawing() const { return drawing; }
    void OnRender(World& world) override;

    // What was handed to the renderer last (tests and tools).
    const RenderFrame& LastFrame() const { return frame; }

private:
    void CollectCamera();
    void CollectMeshes(World& world);
    void CollectUi();
    MeshHandle MeshFor(const MeshFilter& filter);
    TextureHandle TextureFor(const std::string& spriteKey, const std::shared_ptr<const Picture>& picture);
    const Font* FontFor(const std::string& fontName, float pixelSize);
    void ReleaseStaleMeshes();

    Renderer& renderer;
    RenderFrame frame;
    int width = 540;
    int height = 960;
    int windowWidth = 540;
    int windowHeight = 960;
    bool drawing = true;

    struct MeshEntry {
        Handle<MeshFilter> filter;
        uint32_t revision = 0;
        MeshHandle mesh;
        uint64_t lastUsedRender = 0;  // the OnRender that last drew it
    };
    // The uploads, in no particular order, and where each filter's is: entryBySlot[the
    // filter's slot index] is its position in meshEntries plus one, 0 for none. A vector
    // rather than a map, as every drawn mesh is looked up every frame.
    std::vector<MeshEntry> meshEntries;
    std::vector<uint32_t> entryBySlot;
    uint64_t renderCount = 0;
    std::map<std::string, TextureHandle> spriteTextures;
    std::map<const Picture*, std::pair<std::weak_ptr<const Picture>, TextureHandle>> pictureTextures;
    std::map<std::pair<std::string, int>, std::unique_ptr<Font>> fonts;
};

}  // namespace engine
