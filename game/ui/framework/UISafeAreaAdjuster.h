// UISafeAreaAdjuster: before its first frame, fits its rectangle's anchors to the screen's
// safe area (once; later changes of the safe area are not followed).
#pragma once

#include "engine/core/Component.h"

namespace game {

class UISafeAreaAdjuster : public engine::Component {
public:
    void Start() override;
};

}  // namespace game
