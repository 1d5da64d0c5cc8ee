// The floating stick widget's press, drag, release and fade.
#include "game/ui/controls/FloatingStickWidget.h"

#include "engine/assets/Fields.h"
#include "engine/core/Time.h"
#include "game/ui/controls/StickMath.h"

namespace game {

// Turns pointer events into knob and base positions and passes the resulting direction to the
// callbacks stored here. Awake records the resting layout that presses and resets rely on, a drag
// reports through onMove, and its end reports through onCancel and starts the fade that Update
// carries out. Either callback may be empty, as both are checked before use.
void FloatingStickWidget::Init(StickCallback move, StickCallback cancel) {
    onMove = std::move(move);
    onCancel = std::move(cancel);
}

void FloatingStickWidget::Awake() {
    // Despite its name this holds the square of distance, so OnDrag can compare squared lengths
    // without taking a root.
    distanceSqrt = distance * distance;
    canvasRT = &engine::RectTransform::Require(GetGameObject());
    initTopPosition = StickMath::Anchored(stickTop);
    initBasePosition = StickMath::Anchored(stickBase);
    offset = initTopPosition - initBasePosition;
}

// Falls back to (0, 0) when the widget's rectangle is gone.
glm::vec2 FloatingStickWidget::LocalPoint(glm::vec2 screenPoint) const {
    glm::vec2 local(0.0f);
    if (engine::RectTransform* rect = canvasRT.Get()) rect->ScreenPointToLocalPoint(screenPoint, local);
    return local;
}

void FloatingStickWidget::ResetPosition() {
    StickMath::Place(stickBase, initBasePosition);
    StickMath::Place(stickTop, initTopPosition);
}

void FloatingStickWidget::OnPointerDown(engine::PointerEventData& eventData) {
    if (engine::CanvasGroup* group = canvasGroup.Get()) {
        group->alpha = 1.0f;
        group->interactable = true;
    }
    // Stops a fade still running from the previous drag, which would otherwise lower the alpha
    // again in Update.
    endFlag = false;
    downPosition = LocalPoint(eventData.position);
    StickMath::Place(stickTop, downPosition);
    // Keeps knob minus base equal to offset: with an offset of (10, 0), a press at (200, 100) puts
    // the base at (190, 100).
    StickMath::Place(stickBase, downPosition - offset);
}

void FloatingStickWidget::OnPointerUp(engine::PointerEventData&) { ResetPosition(); }

// A widget set up with no distance reports the bare direction rather than dividing by zero.
void FloatingStickWidget::OnDrag(engine::PointerEventData& eventData) {
    glm::vec2 point = LocalPoint(eventData.position);
    StickMath::Place(stickTop, point);
    glm::vec2 v = StickMath::Anchored(stickTop) - StickMath::Anchored(stickBase);
    float squared = StickMath::SquaredLength(v);
    glm::vec2 direction = StickMath::Direction(v);
    // Past the limit the base trails the knob at exactly distance. v was measured before this
    // move, so the value reported below still reflects the longer offset.
    if (squared > distanceSqrt) StickMath::Place(stickBase, point - distance * direction);
    // With a distance of 100, an offset of 50 reports length 2500 / 10000 = 0.25, and a jump to
    // 200 reports 4, so receivers must expect lengths above 1.
    if (onMove) onMove(distanceSqrt > 0.0f ? direction * (squared / distanceSqrt) : direction);
}

void FloatingStickWidget::OnEndDrag(engine::PointerEventData&) {
    ResetPosition();
    if (onCancel) onCancel(glm::vec2(0.0f));
    endFlag = true;
    hideTimer = hideInterval;
}

// Alpha follows the time left: 0.2 s of a 0.5 s interval gives 0.4. A hideInterval of 0 leaves
// hideTimer at 0, so the division is never reached and alpha goes straight to 0. endFlag stays set
// until the next press.
void FloatingStickWidget::Update() {
    if (!endFlag) return;
    engine::CanvasGroup* group = canvasGroup.Get();
    if (hideTimer > 0.0f) {
        if (group) group->alpha = hideTimer / hideInterval;
        hideTimer -= engine::Time::DeltaTime();
    } else if (group) {
        group->alpha = 0.0f;
    }
}

void FloatingStickWidget::Serialize(engine::Fields& fields) {
    fields.Field("canvasGroup", canvasGroup);
    fields.Field("stickBase", stickBase);
    fields.Field("stickTop", stickTop);
    fields.Field("distance", distance);
    fields.Field("hideInterval", hideInterval);
}

}  // namespace game
