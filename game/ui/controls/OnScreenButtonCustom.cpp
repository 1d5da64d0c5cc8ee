// Pressing and releasing the on-screen button.
#include "game/ui/controls/OnScreenButtonCustom.h"

#include "engine/assets/Fields.h"
#include "engine/tween/Tweens.h"

namespace game {

void OnScreenButtonCustom::OnPointerDown(engine::PointerEventData&) {
    SendValueToControl(1.0f);
    ScaleTo(PRESSED_SCALE);
}

void OnScreenButtonCustom::OnPointerUp(engine::PointerEventData&) { Release(); }

void OnScreenButtonCustom::OnPointerExit(engine::PointerEventData&) { Release(); }

void OnScreenButtonCustom::Release() {
    SendValueToControl(0.0f);
    ScaleTo(1.0f);
}

// The previous tween stops where it is (without completing), so the next starts from there.
void OnScreenButtonCustom::ScaleTo(float scale) {
    anim.Kill(false);
    engine::RectTransform* rect = pushRect.Get();
    if (!rect) return;
    anim = engine::Tweens::Scale(*rect, scale, SCALE_TIME).SetEase(engine::Ease::OutQuart);
}

void OnScreenButtonCustom::OnDestroy() { anim.Kill(false); }

void OnScreenButtonCustom::Serialize(engine::Fields& fields) {
    fields.Field("pushRect", pushRect);
    fields.Field("m_ControlPath", m_ControlPath);
}

}  // namespace game
