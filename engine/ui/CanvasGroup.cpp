// Canvas-group state folded up the hierarchy.
#include "engine/ui/CanvasGroup.h"

#include "engine/assets/Fields.h"
#include "engine/core/GameObject.h"

namespace engine {

namespace {
// Calls fold on each group from the object itself up to the root. It asks IsEnabled, not
// IsActiveAndEnabled as the canvas and handler searches do. CanvasWalker applies the same test
// while walking down, so the two must change together or drawing and these queries will disagree.
template <typename Fold>
void ForEachGroup(const GameObject& object, Fold&& fold) {
    for (const GameObject* o = &object; o; o = o->Parent())
        for (const auto& c : o->Components())
            if (auto* g = dynamic_cast<CanvasGroup*>(c.get()); g && g->IsEnabled() && !g->IsDestroyed()) fold(*g);
}
}  // namespace

float CanvasGroup::EffectiveAlpha(const GameObject& object) {
    float alpha = 1.0f;
    // A group at 0.5 inside another at 0.5 gives 0.25.
    ForEachGroup(object, [&](const CanvasGroup& g) { alpha *= g.alpha; });
    return alpha;
}

bool CanvasGroup::IsInteractable(const GameObject& object) {
    bool on = true;
    // One group that is off settles the result; a group nearer the object can't turn it back on.
    ForEachGroup(object, [&](const CanvasGroup& g) { on = on && g.interactable; });
    return on;
}

bool CanvasGroup::BlocksRaycasts(const GameObject& object) {
    bool on = true;
    ForEachGroup(object, [&](const CanvasGroup& g) { on = on && g.blocksRaycasts; });
    return on;
}

void CanvasGroup::Serialize(Fields& fields) {
    fields.Field("alpha", alpha);
    fields.Field("interactable", interactable);
    fields.Field("blocksRaycasts", blocksRaycasts);
}

}  // namespace engine
