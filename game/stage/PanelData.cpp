// A gate panel's swing.
#include "game/stage/PanelData.h"

#include "engine/assets/Fields.h"
#include "engine/tween/Tweens.h"

namespace game {

// Starts the swing for both Open and Close, which differ only in the target yaw, and returns
// without waiting for it to end. A disabled or missing panel starts no tween.
void PanelData::TurnTo(float yaw) {
    engine::Transform* t = panel.Get();
    if (!enable || !t) return;
    engine::Tweens::LocalRotate(*t, {0.0f, yaw, 0.0f}, TURN_TIME, engine::RotateMode::Fast).SetEase(engine::Ease::InOutQuad);
}

void PanelData::Open() { TurnTo(openAngle); }
void PanelData::Close() { TurnTo(0.0f); }

void PanelData::Serialize(engine::Fields& fields) {
    fields.Field("panel", panel);
    fields.Field("openAngle", openAngle);
    fields.Field("enable", enable);
}

}  // namespace game
