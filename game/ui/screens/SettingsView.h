// SettingsView: the settings screen with its close button and the licence, privacy-policy
// and terms entries (each entry wires its own button).
#pragma once

#include <functional>

#include "engine/core/Handle.h"
#include "game/ui/framework/CustomButton.h"
#include "game/ui/framework/UIView.h"

namespace game {

class SettingsView : public UIView {
public:
    engine::Handle<CustomButton> closeButton;

    void Init(std::function<void()> onPushClose);

    void Serialize(engine::Fields& fields) override;
};

}  // namespace game
