// StageFailedView: offers a retry after a failed play.
#pragma once

#include <functional>

#include "engine/core/Handle.h"
#include "game/ui/framework/CustomButton.h"
#include "game/ui/framework/UIView.h"

namespace game {

class StageFailedView : public UIView {
public:
    engine::Handle<CustomButton> retryButton;

    void Init(std::function<void()> onRetry);

    void Serialize(engine::Fields& fields) override;
};

}  // namespace game
