// UIView: the base of every screen, on the root object of its screen asset. A screen is
// shown and hidden through its canvas group alone (alpha 1 or 0, with touches and
// interaction following); its object stays active, so a hidden screen keeps running.
#pragma once

#include <functional>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "game/ui/framework/ButtonAction.h"

namespace game {

class UIView : public engine::Component {
public:
    engine::Handle<engine::Canvas> canvas;
    engine::Handle<engine::CanvasGroup> canvasGroup;
    engine::Handle<engine::CanvasScaler> canvasScaler;  // replaced on creation by the one on this object
    bool shouldScreenSpaceCamera = false;
    bool managedFlag = false;  // set by UIViewManager::AddView

    // Creation step: takes the canvas scaler of the screen's own object.
    void Awake() override;
    // First-frame step: the canvas draws in camera space or as an overlay.
    void Start() override;

    virtual void Show(bool flag);
    // While the canvas group's alpha is above 0 (a screen without a group always shows).
    bool IsShow() const;

    void Serialize(engine::Fields& fields) override;

protected:
    // An action that runs `action` (when set), then removes this screen (when managed).
    std::shared_ptr<ButtonAction> CreateActionWithClose(std::function<void()> action, ButtonSE se);
};

}  // namespace game
