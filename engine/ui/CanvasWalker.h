// CanvasWalker: the one walk over a root canvas that drawing and hit testing share.
#pragma once

#include <typeinfo>

#include <glm/glm.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Rect.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"

namespace engine {

// It visits every active element with a RectTransform depth-first in hierarchy order (the
// drawing order: later is on top), carrying the world matrix (screen pixels under a screen
// canvas), the canvas-group state and the clip rectangle of the enclosing masks.
struct UIWalkState {
    glm::mat4 localToWorld{1.0f};
    float alpha = 1.0f;           // product of the canvas groups' alphas
    bool interactable = true;     // every enclosing group interactable
    bool blocksRaycasts = true;   // every enclosing group blocks raycasts
    bool clipped = false;
    Rect clip;                  // screen pixels, when clipped
};

class CanvasWalker {
public:
    // visit(RectTransform&, const Rect& localRect, const UIWalkState&) returns whether to
    // walk on into the element's children. The state already includes the element's own
    // canvas group; its own mask applies to its children only.
    template <typename Visit>
    static void Walk(RectTransform& root, Visit&& visit) {
        UIWalkState state;
        state.localToWorld = root.LocalToWorldMatrix();
        Visit& v = visit;
        WalkNode(root, root.Size(), state, v);
    }

    // The bounds of a local rectangle in world space.
    static Rect WorldBounds(const glm::mat4& localToWorld, const Rect& local) {
        glm::vec2 corners[4] = {{local.x, local.y}, {local.XMax(), local.y}, {local.XMax(), local.YMax()}, {local.x, local.YMax()}};
        glm::vec2 lo(1e30f), hi(-1e30f);
        for (const auto& c : corners) {
            glm::vec2 p(localToWorld * glm::vec4(c, 0.0f, 1.0f));
            lo = glm::min(lo, p);
            hi = glm::max(hi, p);
        }
        return Rect{lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
    }

private:
    template <typename Visit>
    static void WalkNode(RectTransform& rect, glm::vec2 size, UIWalkState state, Visit& visit) {
        const UIParts& parts = rect.Parts();
        if (CanvasGroup* g = parts.group; g && g->IsEnabled() && !g->IsDestroyed()) {
            state.alpha *= g->alpha;
            state.interactable = state.interactable && g->interactable;
            state.blocksRaycasts = state.blocksRaycasts && g->blocksRaycasts;
        }
        glm::vec2 pivot = rect.Pivot();
        Rect local{-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
        if (!visit(rect, local, static_cast<const UIWalkState&>(state))) return;
        if (RectMask* m = parts.mask; m && m->IsEnabled() && !m->IsDestroyed()) {
            Rect bounds = WorldBounds(state.localToWorld, local);
            state.clip = state.clipped ? Rect::Intersect(state.clip, bounds) : bounds;
            state.clipped = true;
        }
        glm::mat4 parentMatrix = state.localToWorld;
        for (const auto& child : rect.GetGameObject().Children()) {
            if (child->IsDestroyed() || !child->ActiveSelf()) continue;
            Transform& t = child->GetTransform();
            if (typeid(t) != typeid(RectTransform)) continue;
            auto& childRect = static_cast<RectTransform&>(t);
            state.localToWorld = parentMatrix * t.LocalMatrix();
            glm::vec2 childSize = RectTransform::ComputeSize(size, childRect.AnchorMin(), childRect.AnchorMax(), childRect.SizeDelta());
            WalkNode(childRect, childSize, state, visit);
        }
    }
};

}  // namespace engine
