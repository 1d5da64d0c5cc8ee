// Gate: panels that close and open on a cycle for as long as the stage runs: closed for
// closeInterval seconds from the start, then open for openInterval, and so on. The gate has
// no collision logic: a closed panel's board blocks through its own "Obstacle" collider, and
// an open panel lies beside the way.
#pragma once

#include "engine/core/Component.h"
#include "engine/routine/Routine.h"
#include "game/stage/GateData.h"

namespace game {

class Gate : public engine::Component {
public:
    GateData forwardGate;  // a side without panels does nothing
    GateData backGate;
    float openInterval = 0.0f;   // seconds of game time it stays open
    float closeInterval = 0.0f;  // seconds it stays closed

    void Open();
    void Close();

    void Start() override;
    void Serialize(engine::Fields& fields) override;

private:
    engine::Routine Cycle();
};

}  // namespace game
