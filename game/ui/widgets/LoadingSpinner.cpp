// The spinner's opening, dot cycle and closing, frame by frame.
#include "game/ui/widgets/LoadingSpinner.h"

#include <algorithm>
#include <string>

#include "engine/assets/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace game {

using engine::NextFrame;

// Runs the busy animation as one routine started by Play, with isPlay as the switch between them.
// The routine waits, fades in, cycles through the dots, and tests isPlay only between dots, so
// clearing it ends the cycle at the next step and leads into the fade-out. OnDisable cuts the
// routine off instead and does the clean-up itself.
void LoadingSpinner::Awake() { imageList.assign(images.begin(), images.end()); }

void LoadingSpinner::Play() {
    if (isPlay || !GetGameObject().ActiveInHierarchy()) return;
    if (engine::CanvasGroup* group = canvasGroup.Get()) {
        group->alpha = 0.0f;
        group->blocksRaycasts = true;
        group->interactable = false;
    }
    isPlay = true;
    // Handles of ended routines are dropped here, so the list does not grow with each Play.
    std::erase_if(running, [](const engine::RoutineHandle& h) { return !h.IsRunning(); });
    running.push_back(StartRoutine(PlayAnimation()));
}

// A routine of a deactivated object does not go on (it would otherwise run hidden); without
// clearing isPlay here every later Play would be refused.
void LoadingSpinner::OnDisable() {
    for (engine::RoutineHandle& h : running) h.Dispose();
    running.clear();
    isPlay = false;
    // A disposed routine never reaches its own resets, so the dots and the group are put back
    // here.
    for (int i = 0; i < static_cast<int>(imageList.size()); ++i) SetDot(i, inactiveColor, 1.0f);
    Hide();
}

void LoadingSpinner::SetDot(int index, const glm::vec4& color, float scale) {
    engine::UIImage* dot = imageList[static_cast<size_t>(index)].Get();
    if (!dot) return;
    dot->color = color;
    dot->GetTransform().SetLocalScale(glm::vec3(scale));
}

void LoadingSpinner::SetAlpha(float alpha) {
    if (engine::CanvasGroup* group = canvasGroup.Get()) group->alpha = alpha;
}

void LoadingSpinner::Hide() {
    engine::CanvasGroup* group = canvasGroup.Get();
    if (!group) return;
    group->alpha = 0.0f;
    group->blocksRaycasts = false;
    group->interactable = false;
}

engine::Routine LoadingSpinner::PlayAnimation() {
    const int n = static_cast<int>(imageList.size());
    for (int i = 0; i < n; ++i) SetDot(i, inactiveColor, 1.0f);
    isPlay = true;
    co_await engine::WaitSeconds(STEP_SECONDS);

    float remaining = STEP_SECONDS;
    while (remaining > engine::Time::TIME_SLACK) {
        // Alpha rises as the time left falls: with 0.06 s left of 0.1 s it is 0.4.
        SetAlpha(1.0f - remaining / STEP_SECONDS);
        remaining -= engine::Time::DeltaTime();
        co_await NextFrame();
    }
    // The loop sets alpha before subtracting the frame time, so it ends short of 1; this completes
    // the fade.
    SetAlpha(1.0f);
    if (engine::CanvasGroup* group = canvasGroup.Get()) group->blocksRaycasts = false;
    currentIndex = 0;

    for (;;) {
        // Refilled before the exit test, so the fade-out below also starts with a full step, at
        // alpha 1.
        remaining = STEP_SECONDS;
        // Without dots the cycle ends at once, which also keeps the modulo below from dividing by
        // zero.
        if (!isPlay || n == 0) break;
        const int current = currentIndex;
        // Adding n keeps the index from going negative: with 8 dots, dot 0 gives (8 + 0 - 1) % 8 =
        // 7.
        const int previous = (n + current - 1) % n;
        while (remaining > engine::Time::TIME_SLACK) {
            SetDot(previous, midColor, MID_SCALE);
            SetDot(current, activeColor, ACTIVE_SCALE);
            remaining -= engine::Time::DeltaTime();
            co_await NextFrame();
        }
        SetDot(previous, inactiveColor, 1.0f);
        SetDot(current, inactiveColor, 1.0f);
        currentIndex = (current + 1) % n;
    }

    do {
        SetAlpha(remaining / STEP_SECONDS);
        remaining -= engine::Time::DeltaTime();
        co_await NextFrame();
    } while (remaining > engine::Time::TIME_SLACK);
    Hide();
    // Needed when the cycle ended for lack of dots: isPlay is then still true and would block the
    // next Play.
    isPlay = false;
}

void LoadingSpinner::Serialize(engine::Fields& fields) {
    fields.Field("fadeBg", fadeBg);
    for (int i = 0; i < DOT_COUNT; ++i) fields.Field("image" + std::to_string(i), images[static_cast<size_t>(i)]);
    fields.Field("canvasGroup", canvasGroup);
}

}  // namespace game
