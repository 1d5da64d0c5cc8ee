// HeartWidget: one heart of a gauge: a base image that stays while the heart is empty and a
// filled image that pops in (filling) or shrinks out (emptying) over 0.5 s. A heart is full
// while its filled image is enabled, so an emptying heart counts as full until its shrink
// ends. The animations end with the widget, without their completion.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/UIImage.h"

namespace game {

class HeartWidget : public engine::Component {
public:
    static constexpr float ANIMATION_TIME = 0.5f;  // seconds of game time

    engine::Handle<engine::UIImage> heartBaseImage;
    engine::Handle<engine::UIImage> heartImage;

    // true: the base image shows and the filled image keeps its state (a gauge then pops in
    // the empty hearts); false: both images are hidden.
    void Show(bool flag);
    // The filled image on or off at once, without animation. (Hides Component::SetEnabled on
    // purpose: this widget's name for it; enable the component through Component.)
    void SetEnabled(bool flag);
    // Fills (true) or empties (false) the heart with its animation; nothing when it already is.
    void SetActiveHeart(bool flag);
    bool IsFull() const;

    void Serialize(engine::Fields& fields) override;
};

}  // namespace game
