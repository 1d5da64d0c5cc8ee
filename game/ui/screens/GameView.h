// GameView: the in-game display: the stage's name, the hearts left, the clock in whole
// seconds, the coins picked up and a button back to the title.
#pragma once

#include <memory>

#include "engine/core/Handle.h"
#include "game/core/StageData.h"
#include "game/ui/framework/CustomButton.h"
#include "game/ui/framework/UIText.h"
#include "game/ui/framework/UIView.h"
#include "game/ui/widgets/CoinWidget.h"
#include "game/ui/widgets/HeartGauge.h"

namespace game {

class GameView : public UIView {
public:
    engine::Handle<UIText> stageNameValue;
    engine::Handle<HeartGauge> heartGauge;
    engine::Handle<UIText> timerValue;
    engine::Handle<CustomButton> backButton;
    engine::Handle<CoinWidget> coinWidget;

    // Fills the display for a new play: the row's name and time limit (empty texts for a stage
    // without a row), three full hearts, the play's coins, and the back button's action.
    void Init(std::shared_ptr<StageData> stageData);
    void SetCoin(int coin);
    void SubHeart();
    void AddHeart();
    // Seconds left; a clock that has run below zero shows 0.
    void SetTimer(int time);
    // The back button goes for the rest of the play.
    void SetGoalMode();

    void Serialize(engine::Fields& fields) override;

private:
    // Asks for a new title scene (SceneRequests); ignored while a scene change runs.
    void PushBack();
};

}  // namespace game
