// Coin counter text and count-up.
#include "game/ui/widgets/CoinWidget.h"

#include <string>

#include "engine/assets/Fields.h"
#include "engine/tween/Tweens.h"

namespace game {

// Writes a coin number as text, either at once or through a tween that calls Set with each counted
// value.
void CoinWidget::Set(int num) {
    if (UIText* text = coinValue.Get()) text->text = std::to_string(num);
}

void CoinWidget::Play(int num) {
    Set(0);
    // The tween's callback holds a handle instead of this, so a call after the widget is gone does
    // nothing.
    engine::Handle<CoinWidget> self(this);
    engine::Tweens::Int(0, num, PLAY_DURATION, [self](int counter) {
        if (CoinWidget* widget = self.Get()) widget->Set(counter);
    }).SetLink(this);
}

void CoinWidget::Serialize(engine::Fields& fields) {
    fields.Field("coinImage", coinImage);
    fields.Field("coinValue", coinValue);
}

}  // namespace game
