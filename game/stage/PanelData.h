// PanelData: one moving panel of a gate and the local yaw it turns to when open.
#pragma once

#include "engine/core/Handle.h"
#include "engine/core/Transform.h"

namespace game {

class PanelData {
public:
    static constexpr float TURN_TIME = 0.3f;  // seconds of each swing

    engine::Handle<engine::Transform> panel;
    float openAngle = 0.0f;  // degrees of local yaw when open
    bool enable = false;  // a panel the scene does not enable stays where it is

    // Swing to (0, openAngle, 0), or back to (0, 0, 0), the shortest way. Nothing when disabled.
    void Open();
    void Close();
    void Serialize(engine::Fields& fields);

private:
    void TurnTo(float yaw);
};

}  // namespace game
