// GateData: one side of a gate, the panels that open and close together.
#pragma once

#include <vector>

#include "game/stage/PanelData.h"

namespace game {

class GateData {
public:
    std::vector<PanelData> panels;
    bool enable = false;  // a side the scene does not enable does nothing

    // Every panel in list order; nothing when disabled.
    void Open();
    void Close();
    void Serialize(engine::Fields& fields);
};

}  // namespace game
