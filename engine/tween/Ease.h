// Ease: the easing curves of tweens (Robert Penner's equations). Every curve maps 0 to 0 and
// 1 to 1; Back and Elastic overshoot in between, so tween targets must accept values outside.
#pragma once

namespace engine {

enum class Ease {
    Linear,
    InSine, OutSine, InOutSine,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InQuart, OutQuart, InOutQuart,
    InQuint, OutQuint, InOutQuint,
    InExpo, OutExpo, InOutExpo,
    InCirc, OutCirc, InOutCirc,
    InBack, OutBack, InOutBack,
    InElastic, OutElastic, InOutElastic,
    InBounce, OutBounce, InOutBounce,
};

// What a tween uses when none is set.
constexpr Ease DEFAULT_EASE = Ease::OutQuad;

// The eased progress for t in [0, 1].
float EvaluateEase(Ease ease, float t);

}  // namespace engine
