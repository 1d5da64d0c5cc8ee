// Button press, click and pressed look.
#include "engine/ui/Button.h"

#include "engine/assets/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/CanvasGroup.h"

namespace engine {

// The button's own flag is tested first, so the walk up the canvas groups runs only when it is on.
bool Button::IsInteractable() const { return interactable && CanvasGroup::IsInteractable(GetGameObject()); }

void Button::OnPointerDown(PointerEventData&) {
    if (IsActiveAndEnabled() && IsInteractable()) SetPressed(true);
}

void Button::OnPointerUp(PointerEventData&) { SetPressed(false); }

void Button::OnPointerExit(PointerEventData&) { SetPressed(false); }

// Send skips disabled components, so a button disabled while held would get no pointer up; the
// pressed look is undone here instead.
void Button::OnDisable() { SetPressed(false); }

void Button::OnPointerClick(PointerEventData&) {
    // Tested again because a pointer down handler, or other code, may have disabled the button
    // since the press.
    if (!IsActiveAndEnabled() || !IsInteractable()) return;
    OnClick.Invoke();
}

Graphic* Button::Target() const {
    if (Graphic* g = targetGraphic.Get()) return g;
    return GetGameObject().GetComponent<Graphic>();
}

void Button::SetPressed(bool flag) {
    // Repeated calls must do nothing: a second press would store the already shrunken scale in
    // restScale, and an exit followed by an up would reset the look twice.
    if (pressed == flag) return;
    pressed = flag;
    switch (transition) {
        case Transition::ColorTint:
            if (Graphic* g = Target()) g->tint = flag ? pressedColor : glm::vec4(1.0f);
            break;
        case Transition::Scale: {
            Transform& t = GetTransform();
            // Release puts the stored scale back rather than dividing: a scale of 2 with
            // pressedScale 0.95 shows 1.9, then exactly 2 again.
            if (flag) restScale = t.LocalScale();
            t.SetLocalScale(flag ? restScale * pressedScale : restScale);
            break;
        }
        case Transition::None: break;
    }
}

void Button::Serialize(Fields& fields) {
    fields.Field("interactable", interactable);
    fields.Field("transition", transition);
    fields.Field("targetGraphic", targetGraphic);
    fields.Field("pressedColor", pressedColor);
    fields.Field("pressedScale", pressedScale);
}

}  // namespace engine
