// Building the frame from the world's components.
#include "engine/SceneRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/Resources.h"
#include "engine/camera/Camera.h"
#include "engine/camera/PostVolume.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Light.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/particles/ParticleSimulation.h"
#include "engine/ui/FontMetrics.h"
#include "engine/ui/UIDrawList.h"

namespace engine {

// Builds one RenderFrame per render and keeps the uploads it refers to. OnRender drives
// everything: it clears the frame, lets the Collect methods fill it, passes it to the renderer and
// then frees uploads whose owners are gone. MeshFor, TextureFor and FontFor are caches that upload
// or load on a miss. They and ReleaseStaleMeshes share the mesh table, the render counter and the
// texture maps, so a change to one has to keep those consistent for the others.
SceneRenderer::SceneRenderer(Renderer& r) : renderer(r) {}

// Runs while the renderer is still alive, as the handles mean nothing without it. Fonts are not
// listed because their unique_ptrs free them.
SceneRenderer::~SceneRenderer() {
    for (const MeshEntry& entry : meshEntries) renderer.DestroyMesh(entry.mesh);
    for (auto& [key, texture] : spriteTextures) renderer.DestroyTexture(texture);
    for (auto& [ptr, entry] : pictureTextures) renderer.DestroyTexture(entry.second);
}

// Call this before SetWindowSize: it overwrites both sizes, so a window size set earlier is lost.
void SceneRenderer::SetSurfaceSize(int w, int h) {
    width = windowWidth = w;
    height = windowHeight = h;
}

void SceneRenderer::SetWindowSize(int w, int h) {
    windowWidth = w;
    windowHeight = h;
}

void SceneRenderer::OnRender(World& world) {
    if (!drawing) return;
    // Counted before collecting, so the first render is 1 and the 0 in a new mesh entry never
    // passes for "drawn now". Skipped renders neither count nor free anything.
    ++renderCount;
    frame.Clear();
    frame.width = width;
    frame.height = height;
    // A 540x960 surface in a 1080x1920 window passes on 1080 and 1920; with equal sizes both
    // fields are 0, meaning no separate window size.
    const bool scaled = windowWidth != width || windowHeight != height;
    frame.windowWidth = scaled ? windowWidth : 0;
    frame.windowHeight = scaled ? windowHeight : 0;
    CollectCamera();
    CollectMeshes(world);
    ParticleSimulation::CollectDraws(world, frame.particles);
    CollectUi();
    const BloomOverride* bloom = PostVolume::CurrentBloom();
    // With no override, bloom is off. An inactive one still has its values copied but stays
    // disabled.
    frame.bloom.enabled = bloom && bloom->active;
    if (bloom) {
        frame.bloom.threshold = bloom->threshold;
        frame.bloom.intensity = bloom->intensity;
    }
    renderer.Render(frame);
    // Must follow Render: a picture may have lost its last holder when CollectUi dropped its item
    // list, while this frame still draws its texture.
    ReleaseStaleMeshes();
}

// Without a main camera or light, the matching fields keep what Clear left in them. The ambient
// colour comes from the light too.
void SceneRenderer::CollectCamera() {
    if (Camera* camera = Camera::Main()) frame.camera = camera->Data();
    if (Light* light = Light::Main()) {
        frame.light.direction = light->GetTransform().Forward();
        frame.light.color = light->color;
        frame.light.intensity = light->intensity;
        frame.ambientColor = light->ambientColor;
    }
}

void SceneRenderer::CollectMeshes(World& world) {
    for (MeshRenderer* mr : world.FindAllActive<MeshRenderer>()) {
        if (!mr->IsEnabled()) continue;
        MeshFilter* filter = mr->GetComponent<MeshFilter>();
        // Empty meshes are dropped before MeshFor, so they cause no upload.
        if (!filter || filter->Mesh().vertices.empty()) continue;
        MeshDraw draw;
        draw.mesh = MeshFor(*filter);
        draw.model = mr->GetTransform().LocalToWorldMatrix();
        // The frame only borrows the material; something else has to keep it alive while the frame
        // is in use.
        draw.material = mr->sharedMaterial.get();
        draw.background = mr->background;
        frame.meshes.push_back(draw);
    }
}

MeshHandle SceneRenderer::MeshFor(const MeshFilter& filter) {
    const uint32_t slot = filter.SlotIndex();
    // Slot 7 on an empty table grows it to 8 zeros. The first upload then sits at position 0 and
    // is recorded as 1, since 0 means none.
    if (slot >= entryBySlot.size()) entryBySlot.resize(slot + 1, 0);
    if (entryBySlot[slot] == 0) {
        meshEntries.push_back(MeshEntry{Handle<MeshFilter>(&filter), filter.Revision(), renderer.CreateMesh(filter.Mesh()), 0});
        entryBySlot[slot] = static_cast<uint32_t>(meshEntries.size());
    }
    MeshEntry& entry = meshEntries[entryBySlot[slot] - 1];
    if (!(entry.filter == Handle<MeshFilter>(&filter))) {
        renderer.DestroyMesh(entry.mesh);  // the slot was reused by another filter
        entry = MeshEntry{Handle<MeshFilter>(&filter), filter.Revision(), renderer.CreateMesh(filter.Mesh()), 0};
    } else if (entry.revision != filter.Revision()) {
        // Same filter, changed mesh: the upload is refreshed under its existing handle.
        renderer.UpdateMesh(entry.mesh, filter.Mesh());
        entry.revision = filter.Revision();
    }
    entry.lastUsedRender = renderCount;
    return entry.mesh;
}

// A filter drawn by this render was live a moment ago; only the others are looked up. A freed
// upload's place is taken by the last one.
void SceneRenderer::ReleaseStaleMeshes() {
    for (std::size_t i = 0; i < meshEntries.size();) {
        MeshEntry& entry = meshEntries[i];
        if (entry.lastUsedRender == renderCount || entry.filter.Get()) {
            ++i;
            continue;
        }
        renderer.DestroyMesh(entry.mesh);
        // Done before the move below, which overwrites this entry and with it the slot index. With
        // three entries and the first one stale, the third moves to position 0 and its slot now
        // reads 1. The index i stays put so that the moved entry is tested next.
        entryBySlot[entry.filter.RawIndex()] = 0;
        if (i + 1 != meshEntries.size()) {
            entry = meshEntries.back();
            entryBySlot[entry.filter.RawIndex()] = static_cast<uint32_t>(i + 1);
        }
        meshEntries.pop_back();
    }
    for (auto it = pictureTextures.begin(); it != pictureTextures.end();) {
        if (it->second.first.expired()) {
            renderer.DestroyTexture(it->second.second);
            it = pictureTextures.erase(it);
        } else {
            ++it;
        }
    }
}

// A picture given directly wins over the sprite key. Pixels that Image rejects yield an empty
// handle.
TextureHandle SceneRenderer::TextureFor(const std::string& spriteKey, const std::shared_ptr<const Picture>& picture) {
    auto upload = [this](const Picture& p) -> TextureHandle {
        auto image = Image::FromRgba(p.width, p.height, p.rgba.data(), p.rgba.size());
        return image ? renderer.CreateTexture(*image) : TextureHandle{};
    };
    if (picture) {
        auto it = pictureTextures.find(picture.get());
        // The address alone proves nothing, as a new picture can be allocated where a dead one
        // was; the weak_ptr tells whether the entry's own picture still lives.
        if (it != pictureTextures.end() && !it->second.first.expired()) return it->second.second;
        TextureHandle texture = upload(*picture);
        pictureTextures[picture.get()] = {picture, texture};
        return texture;
    }
    auto it = spriteTextures.find(spriteKey);
    if (it != spriteTextures.end()) return it->second;
    auto loaded = Resources::LoadPicture(spriteKey);
    TextureHandle texture = loaded ? upload(*loaded) : TextureHandle{};
    spriteTextures[spriteKey] = texture;  // a missing picture is looked up once only
    return texture;
}

const Font* SceneRenderer::FontFor(const std::string& fontName, float pixelSize) {
    // Sizes come from data: anything beyond what an atlas can hold is drawn at the largest.
    constexpr float MAX_FONT_PIXELS = 512.0f;
    // 23.6 becomes 24, 0.3 becomes 1 and 900 becomes 512. NaN has to be caught first because clamp
    // would let it through to lround; infinity also ends up as 1.
    const float wanted = std::isfinite(pixelSize) ? std::clamp(pixelSize, 1.0f, MAX_FONT_PIXELS) : 1.0f;
    int size = static_cast<int>(std::lround(wanted));
    auto key = std::make_pair(fontName, size);
    auto it = fonts.find(key);
    if (it != fonts.end()) return it->second.get();
    // The metrics' file: the font asked for, or the fallback when it is missing or rejected.
    const FontMetrics& metrics = FontMetrics::Get(fontName);
    auto font = metrics.IsLoaded() ? Font::Load(metrics.Path(), static_cast<float>(size)) : nullptr;
    const Font* raw = font.get();
    // A failed load is stored as null, so it is not tried again. The raw pointer stays good
    // because the map owns the font and nothing here removes entries.
    fonts[key] = std::move(font);
    return raw;
}

void SceneRenderer::CollectUi() {
    std::vector<UIDrawItem> items;
    UIDrawList::Collect(items);
    for (const UIDrawItem& item : items) {
        UiDraw draw;
        if (item.kind == UIDrawItem::Kind::Quad) {
            draw.kind = UiDraw::Kind::Quad;
            draw.corners = item.corners;
            draw.color = item.color;
            if (!item.spriteKey.empty() || item.picture) draw.texture = TextureFor(item.spriteKey, item.picture);
        } else {
            const Font* font = FontFor(item.font, item.fontSize);
            if (!font) continue;
            draw = UiDraw::Text(*font, item.text, item.baseline, item.color);
        }
        // Clipping comes last because the text branch replaces the whole draw and would wipe a
        // clip set earlier.
        if (item.clipped) draw.ClipTo(Rect{item.clip.x, item.clip.y, item.clip.width, item.clip.height});
        frame.ui.push_back(std::move(draw));
    }
}

}  // namespace engine
