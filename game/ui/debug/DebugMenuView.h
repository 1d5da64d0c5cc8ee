// DebugMenuView: the debug menu: cycles the control scheme the player steers with and
// confirms each change with a toast.
#pragma once

#include <functional>
#include <string>

#include "engine/core/Handle.h"
#include "game/core/GameInputType.h"
#include "game/ui/framework/CustomButton.h"
#include "game/ui/framework/UIText.h"
#include "game/ui/framework/UIView.h"

namespace game {

class DebugMenuView : public UIView {
public:
    static constexpr const char* TOAST_PREFIX = "StickController ";

    engine::Handle<CustomButton> closeButton;
    engine::Handle<CustomButton> inputTypeButton;
    engine::Handle<UIText> inputTypeText;

    // Shows the current scheme's label and gives both buttons new actions.
    void Init(std::function<void()> onClose);
    // The next scheme (wrapping), a toast naming it, and its label.
    void PushGameInputType();
    void SetGameInputType(GameInputType type);
    // The label of a scheme: "Stick", "CrossButton", "OneButton", or "" for any other value.
    static std::string GetGameInputType(GameInputType type);
    // The scheme's own name, as the toast shows it: "Stick", "Cross", "OneButton".
    static std::string GameInputTypeName(GameInputType type);

    void Serialize(engine::Fields& fields) override;
};

}  // namespace game
