// PopupView: a general popup with a title, scrollable content and OK and No buttons. It
// starts hidden; Init sets it up (still hidden) and its caller shows it.
#pragma once

#include <functional>
#include <string>

#include "engine/core/Handle.h"
#include "engine/ui/ScrollRect.h"
#include "game/ui/framework/CustomButton.h"
#include "game/ui/framework/UIText.h"
#include "game/ui/framework/UIView.h"

namespace game {

class PopupView : public UIView {
public:
    static constexpr float CANCEL_LAYOUT_OK_X = -200.0f;  // the OK button's x beside No

    engine::Handle<CustomButton> okButton;
    engine::Handle<CustomButton> noButton;
    engine::Handle<UIText> titleText;
    engine::Handle<UIText> contentText;
    engine::Handle<engine::ScrollRect> scrollRect;

    // Stores the callbacks (either may be unset), gives both buttons new actions, sets the
    // texts and hides the popup.
    void Init(const std::string& title, const std::string& content, std::function<void()> ok,
              std::function<void()> no);
    // No hidden, OK centred.
    void ShowOkOnly();
    // No shown, OK moved left to make room for it.
    void ShowCancel();
    // Scrolls the content to the top and shows the popup.
    void Open();

    // Creation step: the base's, then hidden.
    void Awake() override;
    void Serialize(engine::Fields& fields) override;

private:
    void Close(const std::function<void()>& onClose);
    void OnPushClose();
    void OnPushOk();
    void OnPushNo();
    void SetOkX(float x);

    std::function<void()> onOk;
    std::function<void()> onNo;
};

}  // namespace game
