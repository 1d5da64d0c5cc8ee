// Building the background quad, choosing and tweening its colours, following the camera.
#include "game/presentation/background/FullScreenQuad.h"

#include "engine/assets/Fields.h"
#include "engine/camera/CameraSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/tween/Tweens.h"

namespace game::FullScreenQuad {

// Sets up a gradient quad and recolours it through one shared material. Awake attaches the camera
// system when a world exists, builds the mesh and its renderer, then applies the day colours. From
// then on SetColorType switches colours at once and Change blends them over time; both end in
// ApplyColors, which writes to the material the renderer already holds, so the mesh is never
// rebuilt for a colour. FollowCamera separately moves the object with the camera.
void FullScreenQuad::Awake() {
    if (engine::World* world = engine::World::Current()) engine::CameraSystem::Attach(*world);
    BuildQuad();
    SetColorType(ColorType::Day);
}

namespace {
// An object shows one mesh: a copy of a background object already has its renderer and filter.
template <typename T>
T* GetOrAdd(engine::GameObject& object) {
    // A reused component may carry old settings, so BuildQuad assigns every property it relies on
    // instead of counting on defaults.
    if (T* existing = object.GetComponent<T>()) return existing;
    return object.AddComponent<T>();
}
}  // namespace

void FullScreenQuad::BuildQuad() {
    material->lit = false;
    auto* renderer = GetOrAdd<engine::MeshRenderer>(GetGameObject());
    renderer->castShadows = false;
    renderer->receiveShadows = false;
    renderer->useLightProbes = false;
    renderer->useReflectionProbes = false;
    renderer->background = true;
    renderer->sharedMaterial = material;
    meshRenderer = renderer;

    // Corners as screen positions -1..1; v runs from the bottom edge (0) to the top (1).
    engine::MeshData mesh = engine::MeshData::FromLists(
        MESH_NAME, {{1, 1, 0}, {-1, -1, 0}, {-1, 1, 0}, {1, -1, 0}}, {0, 1, 2, 3, 1, 0},
        {{1, 1}, {0, 0}, {0, 1}, {1, 0}},
        {{0.2f, 0.2f, 1, 1}, {0.5f, 0.5f, 1, 1}, {0.2f, 0.2f, 1, 1}, {0.5f, 0.5f, 1, 1}});
    // Both triangles, 0-1-2 and 3-1-0, wind the same way and share the diagonal between corners 0
    // and 1, so their normals agree.
    mesh.RecalculateNormals();
    auto* filter = GetOrAdd<engine::MeshFilter>(GetGameObject());
    filter->SetMesh(std::move(mesh));
    // Has to follow SetMesh, since the bounds come from the mesh the filter now holds.
    filter->RecalculateBounds();
    meshFilter = filter;
}

glm::vec4 FullScreenQuad::GetTopColor(ColorType type) const {
    if (type == ColorType::Night) return NightTopColor;
    if (type == ColorType::Evening) return EveningTopColor;
    return DayTopColor;
}

// Tests the same cases as GetTopColor; a new colour type has to be added to both, or its top would
// be paired with the day bottom.
glm::vec4 FullScreenQuad::GetBottomColor(ColorType type) const {
    if (type == ColorType::Night) return NightBottomColor;
    if (type == ColorType::Evening) return EveningBottomColor;
    return DayBottomColor;
}

void FullScreenQuad::ApplyColors(const glm::vec4& top, const glm::vec4& bottom) {
    material->SetColor(engine::Material::TOP_COLOR, top);
    material->SetColor(engine::Material::BOTTOM_COLOR, bottom);
}

void FullScreenQuad::SetColorType(ColorType cur) { ApplyColors(GetTopColor(cur), GetBottomColor(cur)); }

void FullScreenQuad::Change(ColorType cur, ColorType next) {
    const glm::vec4 topStart = GetTopColor(cur), topEnd = GetTopColor(next);
    const glm::vec4 bottomStart = GetBottomColor(cur), bottomEnd = GetBottomColor(next);
    engine::Handle<FullScreenQuad> self(this);
    // Linked to this component: once it is destroyed the tween writes nothing more.
    engine::Tweens::Float(0.0f, 1.0f, CHANGE_DURATION,
                          [=](float v) {
                              // The lambda captures the handle and the four colours by value, and
                              // resolves the handle again on every step.
                              if (FullScreenQuad* quad = self.Get())
                                  quad->ApplyColors(topStart * (1.0f - v) + topEnd * v,
                                                    bottomStart * (1.0f - v) + bottomEnd * v);
                          })
        .SetLink(this);
}

// Copies no rotation, only a position: a camera at (0, 2, -10) with forward (0, 0, 1) puts the
// quad at (0, 2, -9). Without a camera the quad stays where it was.
void FullScreenQuad::FollowCamera() {
    const engine::Camera* camera = cam.Get();
    if (!camera) return;
    const engine::Transform& view = camera->GetTransform();
    GetTransform().SetPosition(view.Position() + view.Forward());
}

void FullScreenQuad::Serialize(engine::Fields& f) { f.Field("cam", cam); }

}  // namespace game::FullScreenQuad
