// StageListView: the list of stages, rebuilt at every Init.
#pragma once

#include <functional>

#include "game/ui/framework/UIView.h"

namespace game {

class StageListView : public UIView {
public:
    void Init(std::function<void()> onPushClose);
};

}  // namespace game
