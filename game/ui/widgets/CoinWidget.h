// CoinWidget: a coin counter, set at once or counted up from 0 over 0.6 s of game time.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/UIImage.h"
#include "game/ui/framework/UIText.h"

namespace game {

class CoinWidget : public engine::Component {
public:
    static constexpr float PLAY_DURATION = 0.6f;  // seconds of game time

    engine::Handle<engine::UIImage> coinImage;  // not read
    engine::Handle<UIText> coinValue;

    void Set(int num);
    // Counts from 0 to num with the tween facility's default ease. A second Play while one
    // runs starts its own count from 0; both write until each ends, the later one last.
    void Play(int num);

    void Serialize(engine::Fields& fields) override;
};

}  // namespace game
