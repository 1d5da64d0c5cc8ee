// GamePadView: the game pad screen. It holds three alternative groups of on-screen controls
// (stick, cross key, one button) and shows the one of the control scheme chosen in the debug
// menu when the screen starts; a later change shows from the next stage on.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "game/core/GameInputType.h"
#include "game/ui/framework/UIView.h"

namespace game {

// The controls reach the player only through the input controls named on the asset: the one
// button writes the space key (turning), the stick and the cross key write controls bound to
// moving. The pad calls no game code besides reading the scheme.
class GamePadView : public UIView {
public:
    engine::Handle<engine::GameObject> stick;
    engine::Handle<engine::GameObject> crossKey;
    engine::Handle<engine::GameObject> oneButton;
    engine::Handle<engine::GameObject> buttonImage;  // switched by ShowButton

    // Activates the group of the scheme and deactivates the other two; a value outside the
    // schemes leaves all three as they are.
    void SetInputType(GameInputType type);
    void ShowButton(bool flag);

    // First-frame step: the base's, then the group of the current scheme.
    void Start() override;
    void Serialize(engine::Fields& fields) override;
};

}  // namespace game
