// The stage intro's texts and its opening, start and closing.
#include "game/ui/screens/StageStartView.h"

#include "engine/assets/Fields.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "game/core/ActionExtensions.h"
#include "game/core/master/MasterManager.h"

namespace game {

namespace {
// Sets the frame's vertical scale to `from` and tweens it to `to`; an unset frame gives a tween
// that is already over.
engine::Tween ScaleFrame(engine::UIImage* frame, float from, float to) {
    if (!frame) return {};
    engine::RectTransform& rect = frame->GetRectTransform();
    rect.SetLocalScale(glm::vec3(1.0f, from, 1.0f));
    return engine::Tweens::ScaleY(rect, to, StageStartView::OPEN_TIME).SetEase(engine::Ease::InOutQuad);
}
}  // namespace

void StageStartView::Init(std::shared_ptr<StageData> data, std::function<void()> start) {
    stageData = std::move(data);
    onStart = std::move(start);
    auto row = stageData ? Master::MasterManager::Instance().Stage().Get(stageData->masterStageId) : nullptr;
    if (UIText* t = stageNameValue.Get()) t->text = row ? row->stageName : std::string();
    if (UIText* t = goalDescValue.Get()) t->text = row ? row->goalDesc : std::string();
    if (UIText* t = startValue.Get()) t->GetGameObject().SetActive(false);
    performance = StartRoutine(StartPerformanceCoroutine());
}

// Owned by this screen: it ends, unresumed, when the screen is destroyed.
engine::Routine StageStartView::StartPerformanceCoroutine() {
    Show(true);
    if (engine::Tween open = ScaleFrame(frame.Get(), 0.0f, 1.0f); open.IsValid()) co_await open;
    co_await engine::WaitSeconds(START_DELAY);
    if (UIText* t = startValue.Get()) t->GetGameObject().SetActive(true);
    auto callback = onStart;
    ActionExtensions::Call(callback);
    co_await engine::WaitSeconds(CLOSE_DELAY);
    if (engine::Tween close = ScaleFrame(frame.Get(), 1.0f, 0.0f); close.IsValid()) co_await close;
    Show(false);
}

void StageStartView::Serialize(engine::Fields& fields) {
    UIView::Serialize(fields);
    fields.Field("frame", frame);
    fields.Field("stageNameValue", stageNameValue);
    fields.Field("startValue", startValue);
    fields.Field("goalDescValue", goalDescValue);
}

}  // namespace game
