// InputPanel: a floating stick widget with the canvas it was laid out on (kept, not read).
#pragma once

#include "engine/core/Handle.h"
#include "engine/ui/Canvas.h"
#include "game/ui/controls/FloatingStickWidget.h"

namespace game {

class InputPanel : public FloatingStickWidget {
public:
    engine::Handle<engine::Canvas> canvas;  // not read

    void Serialize(engine::Fields& fields) override;
};

}  // namespace game
