// Toast slots: taking a free one, rising and fading every frame.
#include "game/ui/overlays/ToastView.h"

#include "engine/assets/Fields.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace game {

// Runs a fixed pool of toasts: ShowMessage takes the first inactive slot, ShowInSlot resets it,
// and Update moves and fades it until its timer has passed LIFETIME, which frees it. The active
// flag alone decides whether a slot can be taken; timer, position and alpha are set afresh on each
// use.
void ToastView::TextData::Serialize(engine::Fields& fields) {
    fields.Field("active", active);
    fields.Field("uiToast", uiToast);
    fields.Field("timer", timer);
}

void ToastView::Init() {
    for (TextData& slot : textList) {
        if (UIToast* toast = slot.uiToast.Get()) {
            if (UIText* text = toast->uiText.Get()) {
                text->text.clear();
                text->color.a = 1.0f;
            }
            if (engine::RectTransform* rect = toast->rectTransform.Get()) rect->SetAnchoredPosition(initPos);
            if (engine::CanvasGroup* group = toast->canvasGroup.Get()) group->alpha = 0.0f;
        }
        // Reset outside the handle test, so a slot without a toast also ends up inactive.
        slot.timer = 0.0f;
        slot.active = false;
    }
}

ToastView::TextData* ToastView::GetInActive() {
    for (TextData& slot : textList)
        if (!slot.active) return &slot;
    return nullptr;
}

void ToastView::ShowInSlot(TextData& slot, UIToast& toast, const std::string& message, const glm::vec4& col) {
    slot.active = true;
    if (UIText* text = toast.uiText.Get()) {
        text->text = message;
        text->color = col;
    }
    // Needs no null test here, because ShowMessage has already checked the rectangle.
    engine::RectTransform* rect = toast.rectTransform.Get();
    rect->SetAnchoredPosition(initPos);
    rect->SetLocalScale(glm::vec3(1.0f));
    if (engine::CanvasGroup* group = toast.canvasGroup.Get()) group->alpha = 1.0f;
    slot.timer = 0.0f;
}

void ToastView::ShowMessage(const std::string& mes, const glm::vec4& col) {
    TextData* slot = GetInActive();
    UIToast* toast = slot ? slot->uiToast.Get() : nullptr;
    if (!toast || !toast->rectTransform.Get()) return;  // no free slot, or one without its parts
    ShowInSlot(*slot, *toast, mes, col);
}

// The slot's parts are tested here too: a slot without them drops the toast.
void ToastView::ShowMessage(int stars, const glm::vec4& col) {
    ShowMessage(stars > 0 ? engine::Log::Format("<color=white>+{0}</color>", stars) : std::string(), col);
}

void ToastView::Update() {
    float dt = engine::Time::DeltaTime();
    for (TextData& slot : textList) {
        if (!slot.active) continue;
        UIToast* toast = slot.uiToast.Get();
        engine::RectTransform* rect = toast ? toast->rectTransform.Get() : nullptr;
        engine::CanvasGroup* group = toast ? toast->canvasGroup.Get() : nullptr;
        // Scaled by the frame's time, so the speed does not depend on the frame rate: at 30 fps a
        // step is 160 / 30, about 5.3 units, and 3 seconds lift the toast by roughly 480.
        if (rect) rect->SetAnchoredPosition(rect->AnchoredPosition() + diff * (dt * speed));
        // Uses the timer before this frame's time is added, so the first update still draws alpha
        // 1; at 1.5 seconds the alpha is 1 - 1.5 / 3 = 0.5.
        if (group) group->alpha = 1.0f - slot.timer / LIFETIME;
        slot.timer += dt;
        // A timer at exactly 3 keeps the slot busy until a later update adds more time; that
        // update draws alpha 0 and then frees it.
        if (slot.timer > LIFETIME + engine::Time::TIME_SLACK) {  // passed, not merely reached
            slot.active = false;
            if (group) group->alpha = 0.0f;
        }
    }
}

void ToastView::Serialize(engine::Fields& fields) {
    UIView::Serialize(fields);
    fields.Field("textList", textList);
}

}  // namespace game
