// The popup's button layouts and actions.
#include "game/ui/screens/PopupView.h"

#include "engine/assets/Fields.h"
#include "engine/core/GameObject.h"
#include "game/core/ActionExtensions.h"
#include "game/core/ComponentExtensions.h"

namespace game {

// Holds a popup's two callbacks and switches it between hidden and shown. The caller runs Init,
// then ShowOkOnly or ShowCancel for the layout, then Open or Show. A press of either button hides
// the popup and then runs that button's callback; the object stays alive for the next Init.
void PopupView::Awake() {
    UIView::Awake();
    Show(false);
}

void PopupView::Init(const std::string& title, const std::string& content, std::function<void()> ok,
                     std::function<void()> no) {
    onOk = std::move(ok);
    onNo = std::move(no);
    if (CustomButton* b = okButton.Get()) b->SetClickAction(BindAlive(this, &PopupView::OnPushOk), ButtonSE::OK);
    if (CustomButton* b = noButton.Get()) b->SetClickAction(BindAlive(this, &PopupView::OnPushNo), ButtonSE::Cancel);
    if (UIText* t = titleText.Get()) t->text = title;
    if (UIText* t = contentText.Get()) t->text = content;
    // The registry can hand back a popup that is still open, so it is hidden until the caller has
    // chosen a layout.
    Show(false);
}

void PopupView::SetOkX(float x) {
    CustomButton* ok = okButton.Get();
    engine::RectTransform* rect = ok ? ok->RectTransform() : nullptr;
    // Only x changes; the button keeps its current height.
    if (rect) rect->SetAnchoredPosition({x, rect->AnchoredPosition().y});
}

void PopupView::ShowOkOnly() {
    if (CustomButton* no = noButton.Get()) no->GetGameObject().SetActive(false);
    SetOkX(0.0f);
}

void PopupView::ShowCancel() {
    // An earlier ShowOkOnly on the same popup may have deactivated No.
    if (CustomButton* no = noButton.Get()) no->GetGameObject().SetActive(true);
    SetOkX(CANCEL_LAYOUT_OK_X);
}

void PopupView::Open() {
    if (engine::ScrollRect* scroll = scrollRect.Get()) scroll->SetVerticalNormalizedPosition(1.0f);
    Show(true);
}

void PopupView::Close(const std::function<void()>& onClose) {
    // Hidden before the callback runs, so a callback that opens this popup again is not undone.
    Show(false);
    ActionExtensions::Call(onClose);
}

void PopupView::OnPushClose() { Show(false); }

// The callbacks are copied first: one may re-initialise this popup and replace them.
void PopupView::OnPushOk() {
    auto callback = onOk;
    Close(callback);
}

void PopupView::OnPushNo() {
    auto callback = onNo;
    Close(callback);
}

void PopupView::Serialize(engine::Fields& fields) {
    UIView::Serialize(fields);
    fields.Field("okButton", okButton);
    fields.Field("noButton", noButton);
    fields.Field("titleText", titleText);
    fields.Field("contentText", contentText);
    fields.Field("scrollRect", scrollRect);
}

}  // namespace game
