// CanvasGroup: fades and gates a whole subtree. Alpha multiplies down the tree; interactable
// and blocksRaycasts hold below only where every enclosing group has them on.
#pragma once

#include "engine/core/Component.h"

namespace engine {

class CanvasGroup : public Component {
public:
    float alpha = 1.0f;
    bool interactable = true;    // buttons below may act
    bool blocksRaycasts = true;  // graphics below may take touches

    // The product of the enabled groups from this object up (an object without groups: 1).
    static float EffectiveAlpha(const GameObject& object);
    static bool IsInteractable(const GameObject& object);
    static bool BlocksRaycasts(const GameObject& object);

    void Serialize(Fields& fields) override;
};

}  // namespace engine
