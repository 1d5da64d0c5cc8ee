// The failure screen's retry button.
#include "game/ui/screens/StageFailedView.h"

#include "engine/assets/Fields.h"

namespace game {

// Gives the caller's retry action to the retry button when one is set, and exposes that button's
// handle as a field.
void StageFailedView::Init(std::function<void()> onRetry) {
    if (CustomButton* b = retryButton.Get()) b->SetClickAction(std::move(onRetry));
}

void StageFailedView::Serialize(engine::Fields& fields) {
    UIView::Serialize(fields);
    fields.Field("retryButton", retryButton);
}

}  // namespace game
