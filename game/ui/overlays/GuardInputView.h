// GuardInputView: a full-screen overlay that takes every touch while guarding.
#pragma once

#include "game/ui/framework/UIView.h"

namespace game {

class GuardInputView : public UIView {
public:
    // The same as Show: alpha 1 and touches taken, or alpha 0 and touches let through.
    void Guard(bool flag) { Show(flag); }
};

}  // namespace game
