// StageResultView: after a clear, lights the hearts kept one by one, counts the coins up and
// then offers its next button.
#pragma once

#include <functional>
#include <memory>

#include "engine/core/Handle.h"
#include "engine/routine/Routine.h"
#include "game/core/StageData.h"
#include "game/ui/framework/CustomButton.h"
#include "game/ui/framework/UIText.h"
#include "game/ui/framework/UIView.h"
#include "game/ui/widgets/CoinWidget.h"
#include "game/ui/widgets/HeartGauge.h"

namespace game {

class StageResultView : public UIView {
public:
    static constexpr float FIRST_HEART_DELAY = 1.0f;  // seconds of game time
    static constexpr float HEART_INTERVAL = 0.3f;
    static constexpr float NEXT_BUTTON_DELAY = 1.0f;  // after the coins start counting

    engine::Handle<UIText> stageNameValue;
    engine::Handle<HeartGauge> heartGauge;
    engine::Handle<CoinWidget> coinWidget;
    engine::Handle<CustomButton> nextButton;

    // Keeps the play, names its stage (empty without a row), empties the hearts, hides the
    // coins and the next button, and gives the next button onNext.
    void Init(std::shared_ptr<StageData> stageData, std::function<void()> onNext);
    // The count-up: the empty hearts appear, then after 1 s one heart lights every 0.3 s for
    // each heart the play kept (read afresh each time), then the coins count up, and 1 s later
    // the next button shows. With h hearts: coins at 1 + 0.3 h s, the button at 2 + 0.3 h s.
    void Play();

    void Serialize(engine::Fields& fields) override;

private:
    engine::Routine PlayCoroutine();

    std::shared_ptr<StageData> stageData;
};

}  // namespace game
