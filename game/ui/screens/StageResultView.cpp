// The result screen and its count-up.
#include "game/ui/screens/StageResultView.h"

#include <string>

#include "engine/assets/Fields.h"
#include "game/core/master/MasterManager.h"

namespace game {

namespace {
// Prepares the result screen in Init and reveals it step by step in a coroutine that Play starts.
// Init has to come first: it stores the play that the coroutine reads and hides the parts that the
// coroutine later shows. Handles are resolved again at each use, so a widget that is unset or gone
// is skipped while the timing stays the same.
template <typename T>
void SetObjectActive(const engine::Handle<T>& component, bool flag) {
    if (T* c = component.Get()) c->GetGameObject().SetActive(flag);
}
}  // namespace

void StageResultView::Init(std::shared_ptr<StageData> data, std::function<void()> onNext) {
    stageData = std::move(data);
    auto row = stageData ? Master::MasterManager::Instance().Stage().Get(stageData->masterStageId) : nullptr;
    if (UIText* t = stageNameValue.Get()) t->text = row ? row->stageName : std::string();
    if (HeartGauge* gauge = heartGauge.Get()) gauge->InitWithClear(StageData::HEART_MAX);
    SetObjectActive(coinWidget, false);
    SetObjectActive(nextButton, false);
    if (CustomButton* b = nextButton.Get()) b->SetClickAction(std::move(onNext));
}

void StageResultView::Play() { StartRoutine(PlayCoroutine()); }

// Owned by this screen: it ends, unresumed, when the screen is destroyed.
engine::Routine StageResultView::PlayCoroutine() {
    SetObjectActive(heartGauge, true);
    co_await engine::WaitSeconds(FIRST_HEART_DELAY);
    // With 2 hearts kept, they light at 1.0 s and 1.3 s, the coins appear at 1.6 s and the button
    // at 2.6 s. Without a play the loop is skipped and the coins count to 0.
    for (int i = 0; stageData && i < stageData->heartNum; ++i) {
        if (HeartGauge* gauge = heartGauge.Get()) gauge->SetHeartActive(i);
        co_await engine::WaitSeconds(HEART_INTERVAL);
    }
    SetObjectActive(coinWidget, true);
    if (CoinWidget* widget = coinWidget.Get()) widget->Play(stageData ? stageData->coins : 0);
    // The wait runs from the start of the count, which takes 0.6 s, so the final number stands for
    // about 0.4 s before the button appears.
    co_await engine::WaitSeconds(NEXT_BUTTON_DELAY);
    SetObjectActive(nextButton, true);
}

void StageResultView::Serialize(engine::Fields& fields) {
    UIView::Serialize(fields);
    fields.Field("stageNameValue", stageNameValue);
    fields.Field("heartGauge", heartGauge);
    fields.Field("coinWidget", coinWidget);
    fields.Field("nextButton", nextButton);
}

}  // namespace game
