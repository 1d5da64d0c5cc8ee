// Button clicks and presses forwarded to button actions.
#include "game/ui/framework/CustomButton.h"

#include "engine/assets/Fields.h"

namespace game {

// Passes clicks and presses on to the assigned actions after the engine's button has handled them.
void CustomButton::Awake() {
    engine::Button::Awake();
    rectTransform = &engine::RectTransform::Require(GetGameObject());
}

void CustomButton::OnPointerClick(engine::PointerEventData& eventData) {
    engine::Button::OnPointerClick(eventData);
    // The local copy keeps the action alive while it runs, since its callback may assign a new one
    // to this button.
    if (std::shared_ptr<ButtonAction> action = onClickAction) action->OnAction(interactable);
}

void CustomButton::OnPointerDown(engine::PointerEventData& eventData) {
    engine::Button::OnPointerDown(eventData);
    if (std::shared_ptr<ButtonAction> action = onDownAction) action->OnAction(interactable);
}

void CustomButton::Serialize(engine::Fields& fields) {
    engine::Button::Serialize(fields);
    // The two actions are not stored, so the owning screen assigns them at run time.
    fields.Field("cancelFlag", cancelFlag);
}

}  // namespace game
