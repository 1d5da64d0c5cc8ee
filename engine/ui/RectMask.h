// RectMask: clips the drawing and the touches of everything below it to its rectangle
// (its screen-space bounds). Masks nest by intersection.
#pragma once

#include "engine/core/Component.h"

namespace engine {

class RectMask : public Component {
public:
    void Awake() override;
};

}  // namespace engine
