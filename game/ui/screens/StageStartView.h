// StageStartView: the stage intro. It shows the stage's name and goal in a frame that opens,
// starts the play by itself 2 seconds after the frame has opened, and closes a second later.
#pragma once

#include <functional>
#include <memory>

#include "engine/core/Handle.h"
#include "engine/routine/Routine.h"
#include "engine/routine/RoutineRunner.h"
#include "engine/ui/UIImage.h"
#include "game/core/StageData.h"
#include "game/ui/framework/UIText.h"
#include "game/ui/framework/UIView.h"

namespace game {

class StageStartView : public UIView {
public:
    static constexpr float OPEN_TIME = 0.3f;        // seconds of game time, each way
    static constexpr float START_DELAY = 2.0f;      // open frame to start action
    static constexpr float CLOSE_DELAY = 1.0f;      // start action to closing

    engine::Handle<engine::UIImage> frame;          // the rectangle that opens and closes
    engine::Handle<UIText> stageNameValue;
    engine::Handle<UIText> startValue;              // the start text, hidden until play starts
    engine::Handle<UIText> goalDescValue;

    // Fills the texts from the stage's row (empty without one) and starts the intro, which
    // shows and hides the screen by itself and runs onStart when the play may begin. A second
    // Init ends the intro still running and starts a new one. The intro ends with the screen.
    void Init(std::shared_ptr<StageData> stageData, std::function<void()> onStart);

    void Serialize(engine::Fields& fields) override;

private:
    engine::Routine StartPerformanceCoroutine();

    std::shared_ptr<StageData> stageData;
    std::function<void()> onStart;
    engine::ScopedRoutine performance;
};

}  // namespace game
