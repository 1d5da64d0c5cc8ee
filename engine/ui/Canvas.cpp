// Root canvases: registration, draw order and the screen-sized root rectangle.
#include "engine/ui/Canvas.h"

#include <algorithm>

#include "engine/assets/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/UILayout.h"
#include "engine/ui/UIRegistry.h"

namespace engine {

namespace {
// Scene index, then the sibling index at every level from the root down.
std::vector<size_t> HierarchyKey(const GameObject& object) {
    // Filled from the object up to its root, then the scene, and reversed at the end so that
    // comparison starts at the scene. The second child of the first root in scene 0 gives 1, 0, 0,
    // reversed to 0, 0, 1.
    std::vector<size_t> key;
    for (const GameObject* o = &object; o; o = o->Parent()) {
        const auto& siblings = o->Parent() ? o->Parent()->Children() : o->GetScene()->Roots();
        auto it = std::find_if(siblings.begin(), siblings.end(), [o](const auto& p) { return p.get() == o; });
        key.push_back(static_cast<size_t>(it - siblings.begin()));
    }
    // Stays 0 for an object without a world.
    size_t sceneIndex = 0;
    if (World* world = object.GetWorld()) {
        const auto& scenes = world->Scenes();
        auto it = std::find_if(scenes.begin(), scenes.end(), [&](const auto& s) { return s.get() == object.GetScene(); });
        sceneIndex = static_cast<size_t>(it - scenes.begin());
    }
    key.push_back(sceneIndex);
    std::reverse(key.begin(), key.end());
    return key;
}
}  // namespace

void Canvas::Awake() { RectTransform::Require(GetGameObject()); }

void Canvas::OnEnable() {
    if (World* world = GetWorld()) UIRegistry::Of(*world).canvases.emplace_back(this);
}

void Canvas::OnDisable() {
    const World* world = GetWorld();
    // The same pass drops handles whose canvas is gone, so dead entries don't pile up in the
    // registry.
    if (UIRegistry* registry = world ? UIRegistry::Find(*world) : nullptr)
        std::erase_if(registry->canvases, [this](const Handle<Canvas>& h) { return h == this || !h.Get(); });
}

RectTransform& Canvas::GetRectTransform() const { return RectTransform::Require(GetGameObject()); }

// The search starts at the parent, so the canvas itself doesn't count. Inactive or disabled
// canvases above are ignored: switching off an outer canvas turns the ones nested directly in it
// into roots.
bool Canvas::IsRootCanvas() const {
    for (const GameObject* o = GetGameObject().Parent(); o; o = o->Parent())
        for (const auto& c : o->Components())
            if (auto* canvas = dynamic_cast<Canvas*>(c.get()); canvas && canvas->IsActiveAndEnabled()) return false;
    return true;
}

// Doesn't stop at the first canvas found: each active one higher up replaces the last, so the
// topmost wins. With none above, the canvas is its own root.
Canvas* Canvas::RootCanvas() {
    Canvas* root = this;
    for (const GameObject* o = GetGameObject().Parent(); o; o = o->Parent())
        for (const auto& c : o->Components())
            if (auto* canvas = dynamic_cast<Canvas*>(c.get()); canvas && canvas->IsActiveAndEnabled()) root = canvas;
    return root;
}

float Canvas::ScaleFactor() {
    Canvas* root = RootCanvas();
    // A disabled scaler counts as no scaler, which gives a factor of 1.
    if (auto* scaler = root->GetComponent<CanvasScaler>(); scaler && scaler->IsEnabled())
        return scaler->ComputeScaleFactor(Screen::Size());
    return 1.0f;
}

void Canvas::DriveRootRect() {
    RectTransform& rect = GetRectTransform();
    float scale = ScaleFactor();
    // ComputeScaleFactor never returns less than its small positive minimum, so this doesn't
    // divide by 0. A 1080 x 1920 screen at scale 2 gives a 540 x 960 rectangle.
    glm::vec2 size = Screen::Size() / scale;
    // The position set at the end is the centre of the screen, which makes the rectangle cover the
    // screen only with a central pivot.
    rect.SetPivot(glm::vec2(0.5f));
    if (rect.Size() != size) {
        rect.SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, size.x);
        rect.SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, size.y);
    }
    Transform* parent = rect.Parent();
    glm::vec3 parentScale = parent ? parent->LossyScale() : glm::vec3(1.0f);
    glm::vec3 localScale(1.0f);
    // Divides the parent's scale out so that the canvas ends up at `scale` in the world: under a
    // parent scaled 0.5, a scale of 2 needs a local 4. An axis where the parent's scale is 0 can't
    // be compensated and takes the plain scale.
    for (int i = 0; i < 3; ++i) localScale[i] = parentScale[i] != 0.0f ? scale / parentScale[i] : scale;
    rect.SetLocalScale(localScale);
    rect.SetRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    rect.SetPosition(glm::vec3(Screen::Size() * 0.5f, 0.0f));
}

void Canvas::UpdateLayout() {
    // A nested canvas hands over to its root, so the whole tree is laid out, not just its part.
    // The topmost active canvas has no active one above it, so this recurses only once.
    if (!IsRootCanvas()) {
        RootCanvas()->UpdateLayout();
        return;
    }
    // Must come before the rebuild, which lays out the tree from the root rectangle.
    DriveRootRect();
    UILayout::Rebuild(GetRectTransform());
}

std::vector<Canvas*> Canvas::RootCanvasesInDrawOrder() {
    const World* world = World::Current();
    return world ? RootCanvasesInDrawOrder(*world) : std::vector<Canvas*>{};
}

std::vector<Canvas*> Canvas::RootCanvasesInDrawOrder(const World& world) {
    const UIRegistry* registry = UIRegistry::Find(world);
    if (!registry) return {};
    struct Entry {
        Canvas* canvas;
        std::vector<size_t> key;
    };
    // Each key is built once here, so the sort compares ready lists instead of walking the
    // hierarchy at each comparison.
    std::vector<Entry> entries;
    for (const auto& handle : registry->canvases) {
        Canvas* c = handle.Get();
        // The registry also holds nested canvases, since each one registers when enabled; they are
        // left out here because they draw with their root.
        if (c && c->IsActiveAndEnabled() && c->IsRootCanvas()) entries.push_back({c, HierarchyKey(c->GetGameObject())});
    }
    // sortingOrder decides first: order 0 with key 0, 5 comes before order 1 with key 0, 0. Equal
    // orders compare keys element by element, which is hierarchy order. Two canvases on one object
    // have equal keys and keep their registry order, thanks to the stable sort.
    std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
        if (a.canvas->sortingOrder != b.canvas->sortingOrder) return a.canvas->sortingOrder < b.canvas->sortingOrder;
        return a.key < b.key;
    });
    std::vector<Canvas*> out;
    out.reserve(entries.size());
    for (const Entry& e : entries) out.push_back(e.canvas);
    return out;
}

void Canvas::UpdateAllLayouts() {
    // Loops over a separate list, not the registry itself. It holds plain pointers, so no canvas
    // in it may be destroyed before the loop ends.
    for (Canvas* canvas : RootCanvasesInDrawOrder()) canvas->UpdateLayout();
}

void Canvas::UpdateAllLayouts(const World& world) {
    for (Canvas* canvas : RootCanvasesInDrawOrder(world)) canvas->UpdateLayout();
}

void Canvas::Serialize(Fields& fields) {
    fields.Field("sortingOrder", sortingOrder);
    fields.Field("renderMode", renderMode);
}

}  // namespace engine
