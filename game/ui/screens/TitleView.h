// TitleView: the title screen with the current stage's name and the play, stage-list and
// settings buttons.
#pragma once

#include <functional>
#include <string>

#include "game/ui/framework/UIView.h"

namespace game {

class TitleView : public UIView {
public:
    void Init(const std::string& stageName, std::function<void()> onPushPlay, std::function<void()> onStgaeList,
              std::function<void()> onSettings);
};

}  // namespace game
