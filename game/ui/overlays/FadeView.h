// FadeView: darkens and clears the whole screen around scene changes.
#pragma once

#include <functional>

#include "engine/core/Handle.h"
#include "engine/routine/Routine.h"
#include "engine/ui/UIImage.h"
#include "game/ui/framework/UIView.h"

namespace game {

// The fades are routines that the caller runs (the scene manager runs them on itself); with a
// time of 0 or less a fade finishes, callback included, inside the call that starts it. Fades
// count scaled game time, so a time scale of 0 holds them.
class FadeView : public UIView {
public:
    static constexpr float FadeAlpha = 1.0f;  // the alpha of the dark screen; not read

    engine::Handle<engine::UIImage> fadeBg;  // the dark full-screen image; not read by code

    // From the start of a fade-out until the start of the next fade-in.
    bool IsFading() const { return fadeOutFlag; }

    // Shows the screen and raises the alpha from 0 to 1 over `time`, then calls onFinish.
    // Already dark: no second fade; onFinish is called at once so no caller waits forever.
    [[nodiscard]] engine::Routine FadeOut(float time, std::function<void()> onFinish);
    // Lowers the alpha from 1 to 0 over `time`, hides the screen, then calls onFinish.
    [[nodiscard]] engine::Routine FadeIn(float time, std::function<void()> onFinish);

    // Replaces the base creation step: starts clear and hidden.
    void Awake() override;
    void Serialize(engine::Fields& fields) override;

private:
    static engine::Routine RunFadeOut(engine::Handle<FadeView> self, float time, std::function<void()> onFinish);
    static engine::Routine RunFadeIn(engine::Handle<FadeView> self, float time, std::function<void()> onFinish);
    void SetAlpha(float alpha);

    bool fadeOutFlag = false;
};

}  // namespace game
