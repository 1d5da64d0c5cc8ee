// The in-game display's texts, hearts, coins and back button.
#include "game/ui/screens/GameView.h"

#include <algorithm>
#include <string>

#include "engine/assets/Fields.h"
#include "game/core/ActionExtensions.h"
#include "game/core/ComponentExtensions.h"
#include "game/core/master/MasterManager.h"
#include "game/ui/framework/SceneRequests.h"

namespace game {

// Forwards the state of a play to the display's widgets. Each widget is looked up through its
// handle at the time of the call, and an empty handle skips that part alone. Init sets everything
// from the stage's row and the play's data, and the later setters change one part at a time.
void GameView::Init(std::shared_ptr<StageData> stageData) {
    auto row = stageData ? Master::MasterManager::Instance().Stage().Get(stageData->masterStageId) : nullptr;
    if (UIText* t = stageNameValue.Get()) t->text = row ? row->stageName : std::string();
    if (HeartGauge* gauge = heartGauge.Get()) gauge->Init(StageData::HEART_MAX);
    if (UIText* t = timerValue.Get()) t->text = row ? std::to_string(row->time) : std::string();
    if (CustomButton* b = backButton.Get()) b->SetClickAction(BindAlive(this, &GameView::PushBack));
    // Without stage data the count goes to 0, so coins from an earlier play do not stay on show.
    SetCoin(stageData ? stageData->coins : 0);
}

void GameView::SetCoin(int coin) {
    if (CoinWidget* widget = coinWidget.Get()) widget->Set(coin);
}

void GameView::SubHeart() {
    if (HeartGauge* gauge = heartGauge.Get()) gauge->SubHeart();
}

void GameView::AddHeart() {
    if (HeartGauge* gauge = heartGauge.Get()) gauge->AddHeart();
}

void GameView::SetTimer(int time) {
    if (UIText* t = timerValue.Get()) t->text = std::to_string(std::max(time, 0));
}

void GameView::SetGoalMode() {
    // Deactivates the button's whole object; Init gives the button a new action but does not
    // activate it again.
    if (CustomButton* b = backButton.Get()) b->GetGameObject().SetActive(false);
}

void GameView::PushBack() {
    // OnBackToTitle is read at the click and not in Init, so a callback set or replaced later is
    // the one that runs.
    ActionExtensions::Call(SceneRequests::Instance().OnBackToTitle);
}

void GameView::Serialize(engine::Fields& fields) {
    UIView::Serialize(fields);
    fields.Field("stageNameValue", stageNameValue);
    fields.Field("heartGauge", heartGauge);
    fields.Field("timerValue", timerValue);
    fields.Field("backButton", backButton);
    fields.Field("coinWidget", coinWidget);
}

}  // namespace game
