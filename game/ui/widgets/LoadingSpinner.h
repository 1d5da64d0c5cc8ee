// LoadingSpinner: a busy indicator of eight dots in a ring. Play fades it in and lights the
// dots one after another, 0.1 s each, the dot before still half lit; Stop lets the current
// step finish, fades it out and hides it. All times are scaled game time.
#pragma once

#include <array>
#include <vector>

#include <glm/vec4.hpp>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/routine/Routine.h"
#include "engine/routine/RoutineRunner.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UIImage.h"

namespace game {

class LoadingSpinner : public engine::Component {
public:
    static constexpr int DOT_COUNT = 8;
    static constexpr float STEP_SECONDS = 0.1f;  // the opening wait, each fade, each dot
    static constexpr float MID_SCALE = 1.25f;
    static constexpr float ACTIVE_SCALE = 1.4f;

    const glm::vec4 inactiveColor{0.6f, 0.6f, 0.8f, 1.0f};
    const glm::vec4 midColor{0.4f, 0.4f, 0.8f, 1.0f};
    const glm::vec4 activeColor{0.3f, 0.3f, 0.8f, 1.0f};

    engine::Handle<engine::UIImage> fadeBg;  // not read
    std::array<engine::Handle<engine::UIImage>, DOT_COUNT> images;  // "image0" .. "image7"
    engine::Handle<engine::CanvasGroup> canvasGroup;

    // Does nothing while running (or on an inactive spinner); otherwise holds the touches,
    // starts transparent and starts the animation.
    void Play();
    // Lets the running step end, then fades out and hides.
    void Stop() { isPlay = false; }
    void ForceStop() { isPlay = false; }

    bool IsPlay() const { return isPlay; }
    int CurrentIndex() const { return currentIndex; }

    // Creation step: the dot list from image0 .. image7.
    void Awake() override;
    // The animation stops with the object; the spinner is left idle so a later Play runs.
    void OnDisable() override;
    void OnDestroy() override { ForceStop(); }
    void Serialize(engine::Fields& fields) override;

private:
    engine::Routine PlayAnimation();
    void SetDot(int index, const glm::vec4& color, float scale);
    void SetAlpha(float alpha);
    void Hide();

    std::vector<engine::Handle<engine::UIImage>> imageList;
    std::vector<engine::RoutineHandle> running;  // animations started and maybe not ended
    int currentIndex = 0;
    bool isPlay = false;
};

}  // namespace game
