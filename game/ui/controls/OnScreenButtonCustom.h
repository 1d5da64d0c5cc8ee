// OnScreenButtonCustom: an on-screen button that writes 1 into its control while pressed and 0
// when released, shrinking its push rectangle while held.
#pragma once

#include <string>

#include "engine/core/Handle.h"
#include "engine/input/OnScreenControl.h"
#include "engine/tween/Tween.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/RectTransform.h"

namespace game {

// A press ends with the pointer's release or with its leaving the button; moving back onto it
// does not press again. Each scale tween starts from where the previous one was stopped, so
// quick presses shrink and grow smoothly. The control path must name a button control; the
// one button of the game pad names "<Keyboard>/space", the only control bound to turning.
class OnScreenButtonCustom : public engine::OnScreenControl,
                             public engine::PointerDownHandler,
                             public engine::PointerUpHandler,
                             public engine::PointerExitHandler {
public:
    static constexpr float PRESSED_SCALE = 0.9f;
    static constexpr float SCALE_TIME = 0.2f;  // seconds of game time

    engine::Handle<engine::RectTransform> pushRect;  // the part that shrinks while pressed

    std::string ControlPathInternal() const override { return m_ControlPath; }
    void SetControlPathInternal(const std::string& path) override { m_ControlPath = path; }

    void OnPointerDown(engine::PointerEventData& eventData) override;
    void OnPointerUp(engine::PointerEventData& eventData) override;
    void OnPointerExit(engine::PointerEventData& eventData) override;
    void OnDestroy() override;

    void Serialize(engine::Fields& fields) override;

private:
    void Release();
    void ScaleTo(float scale);

    engine::Tween anim;  // the running scale tween
    std::string m_ControlPath;
};

}  // namespace game
