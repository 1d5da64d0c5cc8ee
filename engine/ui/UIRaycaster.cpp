// Hit testing over the canvas walk.
#include "engine/ui/UIRaycaster.h"

#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasWalker.h"
#include "engine/ui/Graphic.h"

namespace engine {

// Finds the graphic on top at a screen point. RaycastCanvas walks in hierarchy order and lets each
// later hit replace the one before, while Raycast goes through the canvases backwards and stops at
// the first that has a hit.
Graphic* UIRaycaster::RaycastCanvas(Canvas& canvas, glm::vec2 screenPoint) {
    Graphic* hit = nullptr;
    CanvasWalker::Walk(canvas.GetRectTransform(), [&](RectTransform& rect, const Rect& local, const UIWalkState& state) {
        // Below a group that lets touches through, or outside a mask, nothing can be hit.
        if (!state.blocksRaycasts || (state.clipped && !state.clip.Contains(screenPoint))) return false;
        Graphic* g = rect.Parts().graphic;
        // Whether the graphic draws anything is not asked, so an empty image can still be hit.
        if (g && g->raycastTarget && g->IsEnabled() && !g->IsDestroyed()) {
            glm::vec2 p;
            // The point is tested in the graphic's own space, so a rotated rectangle is hit by its
            // true shape, not its bounds.
            if (RectTransform::ScreenPointToLocalPoint(state.localToWorld, screenPoint, p) && local.Contains(p)) hit = g;
        }
        return true;
    });
    return hit;
}

Graphic* UIRaycaster::Raycast(glm::vec2 screenPoint) {
    const World* world = World::Current();
    return world ? Raycast(*world, screenPoint) : nullptr;
}

Graphic* UIRaycaster::Raycast(const World& world, glm::vec2 screenPoint) {
    auto canvases = Canvas::RootCanvasesInDrawOrder(world);
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it)
        if (Graphic* hit = RaycastCanvas(**it, screenPoint)) return hit;
    return nullptr;
}

}  // namespace engine
