// UIRaycast: an invisible touch target: it draws nothing but takes pointer hits on its
// rectangle, so a screen can catch touches on an empty area.
#pragma once

#include "engine/ui/Graphic.h"

namespace game {

class UIRaycast : public engine::Graphic {
public:
    bool DrawsContent() const override { return false; }
};

}  // namespace game
