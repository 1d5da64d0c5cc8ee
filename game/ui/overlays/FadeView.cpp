// Fade-out and fade-in as frame-by-frame routines.
#include "game/ui/overlays/FadeView.h"

#include "engine/assets/Fields.h"
#include "engine/core/Time.h"

namespace game {

using engine::Handle;
using engine::NextFrame;
using engine::Routine;

void FadeView::Awake() {
    fadeOutFlag = false;
    Show(false);
}

void FadeView::SetAlpha(float alpha) {
    if (engine::CanvasGroup* group = canvasGroup.Get()) group->alpha = alpha;
}

Routine FadeView::FadeOut(float time, std::function<void()> onFinish) {
    return RunFadeOut(Handle<FadeView>(this), time, std::move(onFinish));
}

Routine FadeView::FadeIn(float time, std::function<void()> onFinish) {
    return RunFadeIn(Handle<FadeView>(this), time, std::move(onFinish));
}

// The remaining time falls by each frame's scaled time; the first frame shows alpha 0 and
// the frame after the remaining time reaches 0 shows 1 and calls back. "Reaches 0" allows the
// frame-time slack, so 0.2 s at 30 fps is six steps (0, 1/6 ... 5/6) and not seven.
Routine FadeView::RunFadeOut(Handle<FadeView> self, float time, std::function<void()> onFinish) {
    FadeView* view = self.Get();
    if (!view) co_return;
    if (view->fadeOutFlag) {
        if (onFinish) onFinish();
        co_return;
    }
    view->fadeOutFlag = true;
    view->Show(true);
    if (time > 0.0f) {
        view->SetAlpha(0.0f);
        float remaining = time;
        while (remaining > engine::Time::TIME_SLACK) {
            view->SetAlpha(1.0f - remaining / time);
            remaining -= engine::Time::DeltaTime();
            co_await NextFrame();
            view = self.Get();
            if (!view) co_return;  // the screen went: no callback
        }
    }
    view->SetAlpha(1.0f);
    if (onFinish) onFinish();
}

Routine FadeView::RunFadeIn(Handle<FadeView> self, float time, std::function<void()> onFinish) {
    FadeView* view = self.Get();
    if (!view) co_return;
    view->fadeOutFlag = false;
    view->SetAlpha(1.0f);
    float remaining = time;
    while (remaining > engine::Time::TIME_SLACK) {
        view->SetAlpha(remaining / time);
        remaining -= engine::Time::DeltaTime();
        co_await NextFrame();
        view = self.Get();
        if (!view) co_return;
    }
    view->Show(false);
    if (onFinish) onFinish();
}

void FadeView::Serialize(engine::Fields& fields) {
    UIView::Serialize(fields);
    fields.Field("fadeBg", fadeBg);
}

}  // namespace game
