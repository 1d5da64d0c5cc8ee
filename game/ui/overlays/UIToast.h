// UIToast: the parts of one toast slot, moved and faded by ToastView.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIImage.h"
#include "game/ui/framework/UIText.h"

namespace game {

class UIToast : public engine::Component {
public:
    engine::Handle<UIText> uiText;  // the message
    engine::Handle<engine::UIImage> image;  // not read
    engine::Handle<engine::RectTransform> rectTransform;
    engine::Handle<engine::CanvasGroup> canvasGroup;

    void Serialize(engine::Fields& fields) override;
};

}  // namespace game
