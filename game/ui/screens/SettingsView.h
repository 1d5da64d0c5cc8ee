// SettingsView: the settings screen with the licence, privacy-policy and terms entries.
#pragma once

#include <functional>

#include "game/ui/framework/UIView.h"

namespace game {

class SettingsView : public UIView {
public:
    void Init(std::function<void()> onPushClose);
};

}  // namespace game
