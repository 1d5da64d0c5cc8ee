// Opening and closing one side of a gate.
#include "game/stage/GateData.h"

#include "engine/assets/Fields.h"

namespace game {

void GateData::Open() {
    if (!enable) return;
    for (PanelData& panel : panels) panel.Open();
}

void GateData::Close() {
    if (!enable) return;
    for (PanelData& panel : panels) panel.Close();
}

void GateData::Serialize(engine::Fields& fields) {
    fields.Field("panels", panels);
    fields.Field("enable", enable);
}

}  // namespace game
