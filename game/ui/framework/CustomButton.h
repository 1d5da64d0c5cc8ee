// CustomButton: the button of every screen, running a ButtonAction after its click.
#pragma once

#include <functional>
#include <memory>

#include "engine/core/Handle.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/framework/ButtonAction.h"

namespace game {

// The button of every screen. After the toolkit's own click (or press) handling it runs its
// ButtonAction with the button's own interactable setting (not the one inherited from canvas
// groups), so a tap on a disabled-looking button still restarts the lock-out.
class CustomButton : public engine::Button {
public:
    // Assigned by the owning screen; a new assignment replaces the lock-out history too.
    std::shared_ptr<ButtonAction> onClickAction;
    std::shared_ptr<ButtonAction> onDownAction;

    // Assigns a new ButtonAction of (action, se, the default lock-out) as the click action.
    void SetClickAction(std::function<void()> action, ButtonSE se = ButtonSE::OK) {
        onClickAction = std::make_shared<ButtonAction>(std::move(action), se, ButtonAction::DEFAULT_INTERVAL);
    }

    // The button's own rectangle, cached when the component is created.
    engine::RectTransform* RectTransform() const { return rectTransform.Get(); }

    void Awake() override;
    void OnPointerClick(engine::PointerEventData& eventData) override;
    void OnPointerDown(engine::PointerEventData& eventData) override;
    void Serialize(engine::Fields& fields) override;

private:
    bool cancelFlag = false;  // kept with the asset; not read
    engine::Handle<engine::RectTransform> rectTransform;
};

}  // namespace game
