// Button press and click.
#include "engine/ui/Button.h"

#include "engine/assets/Fields.h"
#include "engine/ui/CanvasGroup.h"

namespace engine {

bool Button::IsInteractable() const { return interactable && CanvasGroup::IsInteractable(GetGameObject()); }

void Button::OnPointerDown(PointerEventData&) {
    if (IsActiveAndEnabled() && IsInteractable()) pressed = true;
}

void Button::OnPointerUp(PointerEventData&) { pressed = false; }

void Button::OnPointerClick(PointerEventData&) {
    if (!IsActiveAndEnabled() || !IsInteractable()) return;
    OnClick.Invoke();
}

void Button::Serialize(Fields& fields) { fields.Field("interactable", interactable); }

}  // namespace engine
