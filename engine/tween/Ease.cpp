// Penner's easing equations, written out per family.
#include "engine/tween/Ease.h"

#include <cmath>

namespace engine {

namespace {

constexpr float PI = 3.14159265358979f;
constexpr float BACK = 1.70158f;             // overshoot of the Back family
// About 2.595. InOutBack squeezes each half into half the time and height, and uses this larger
// constant there.
constexpr float BACK_IN_OUT = BACK * 1.525f;
// The sine is fed 10t times this step, so one swing takes 0.3 of the duration; with 20t and the
// in-out step below it takes 0.225.
constexpr float ELASTIC = 2.0f * PI / 3.0f;  // angular step of the Elastic family
constexpr float ELASTIC_IN_OUT = 2.0f * PI / 4.5f;

float Power(float t, int n) {
    float r = 1.0f;
    for (int i = 0; i < n; ++i) r *= t;
    return r;
}

// The power families (Quad .. Quint) share one shape with a different exponent.
float InPower(float t, int n) { return Power(t, n); }
// The In curve turned half round: for n = 2 and t = 0.25 it gives 1 - 0.75^2 = 0.4375.
float OutPower(float t, int n) { return 1.0f - Power(1.0f - t, n); }
float InOutPower(float t, int n) {
    // The factor 2^(n-1) makes the halves meet at 0.5. For n = 3 the first reaches 4 * 0.125 =
    // 0.5, and the second starts at 1 - 1/2 = 0.5.
    return t < 0.5f ? Power(2.0f, n - 1) * Power(t, n) : 1.0f - Power(-2.0f * t + 2.0f, n) / 2.0f;
}

// Four parabolas of equal steepness, each shifted to its own lowest point. As n equals d squared,
// each arc meets the next at 1: the second is 0.5/d from its centre at both ends, giving 0.25 +
// 0.75. The later arcs dip only to 0.9375 and 0.984375. Changing one constant alone breaks these
// joins.
float OutBounce(float t) {
    constexpr float n = 7.5625f;
    constexpr float d = 2.75f;
    if (t < 1.0f / d) return n * t * t;
    if (t < 2.0f / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

float Expo(Ease ease, float t) {
    // The powers never reach the ends by themselves: InExpo at 0 would give 2^-10, about 0.001, so
    // both ends are set exactly.
    if (t <= 0.0f) return 0.0f;
    if (t >= 1.0f) return 1.0f;
    switch (ease) {
        case Ease::InExpo: return std::pow(2.0f, 10.0f * t - 10.0f);
        case Ease::OutExpo: return 1.0f - std::pow(2.0f, -10.0f * t);
        default:
            return t < 0.5f ? std::pow(2.0f, 20.0f * t - 10.0f) / 2.0f
                            : (2.0f - std::pow(2.0f, -20.0f * t + 10.0f)) / 2.0f;
    }
}

float Elastic(Ease ease, float t) {
    // Exact ends again: the formulas are about 0.0005 off at t = 0 for InElastic and at t = 1 for
    // OutElastic.
    if (t <= 0.0f) return 0.0f;
    if (t >= 1.0f) return 1.0f;
    switch (ease) {
        case Ease::InElastic: return -std::pow(2.0f, 10.0f * t - 10.0f) * std::sin((10.0f * t - 10.75f) * ELASTIC);
        case Ease::OutElastic: return std::pow(2.0f, -10.0f * t) * std::sin((10.0f * t - 0.75f) * ELASTIC) + 1.0f;
        default:
            // Both halves meet at 0.5: at t = 0.5 the power is 1 and the angle is -1.125 * 2 pi /
            // 4.5, a quarter turn back, where the sine is -1.
            return t < 0.5f
                       ? -(std::pow(2.0f, 20.0f * t - 10.0f) * std::sin((20.0f * t - 11.125f) * ELASTIC_IN_OUT)) / 2.0f
                       : std::pow(2.0f, -20.0f * t + 10.0f) * std::sin((20.0f * t - 11.125f) * ELASTIC_IN_OUT) / 2.0f +
                             1.0f;
    }
}

}  // namespace

// Expects t in [0, 1]. Only the Expo and Elastic families clamp it, and InCirc above 1 would take
// the root of a negative number. Results may leave [0, 1]: the Back and Elastic families overshoot
// on purpose.
float EvaluateEase(Ease ease, float t) {
    switch (ease) {
        case Ease::Linear: return t;
        case Ease::InSine: return 1.0f - std::cos(t * PI / 2.0f);
        case Ease::OutSine: return std::sin(t * PI / 2.0f);
        case Ease::InOutSine: return -(std::cos(PI * t) - 1.0f) / 2.0f;
        case Ease::InQuad: return InPower(t, 2);
        case Ease::OutQuad: return OutPower(t, 2);
        case Ease::InOutQuad: return InOutPower(t, 2);
        case Ease::InCubic: return InPower(t, 3);
        case Ease::OutCubic: return OutPower(t, 3);
        case Ease::InOutCubic: return InOutPower(t, 3);
        case Ease::InQuart: return InPower(t, 4);
        case Ease::OutQuart: return OutPower(t, 4);
        case Ease::InOutQuart: return InOutPower(t, 4);
        case Ease::InQuint: return InPower(t, 5);
        case Ease::OutQuint: return OutPower(t, 5);
        case Ease::InOutQuint: return InOutPower(t, 5);
        case Ease::InExpo:
        case Ease::OutExpo:
        case Ease::InOutExpo: return Expo(ease, t);
        case Ease::InCirc: return 1.0f - std::sqrt(1.0f - t * t);
        case Ease::OutCirc: return std::sqrt(1.0f - (t - 1.0f) * (t - 1.0f));
        case Ease::InOutCirc:
            return t < 0.5f ? (1.0f - std::sqrt(1.0f - 4.0f * t * t)) / 2.0f
                            : (std::sqrt(1.0f - (-2.0f * t + 2.0f) * (-2.0f * t + 2.0f)) + 1.0f) / 2.0f;
        // Dips below 0 before rising: at t = 0.5 it is 0.3377 - 0.4254, about -0.088. OutBack
        // mirrors this and passes 1 by as much.
        case Ease::InBack: return (BACK + 1.0f) * t * t * t - BACK * t * t;
        case Ease::OutBack: {
            float u = t - 1.0f;
            return 1.0f + (BACK + 1.0f) * u * u * u + BACK * u * u;
        }
        case Ease::InOutBack:
            return t < 0.5f ? (4.0f * t * t * ((BACK_IN_OUT + 1.0f) * 2.0f * t - BACK_IN_OUT)) / 2.0f
                            : ((2.0f * t - 2.0f) * (2.0f * t - 2.0f) * ((BACK_IN_OUT + 1.0f) * (2.0f * t - 2.0f) + BACK_IN_OUT) +
                               2.0f) /
                                  2.0f;
        case Ease::InElastic:
        case Ease::OutElastic:
        case Ease::InOutElastic: return Elastic(ease, t);
        // Bounces are written once, for the landing; this one plays it backwards and upside down.
        case Ease::InBounce: return 1.0f - OutBounce(1.0f - t);
        case Ease::OutBounce: return OutBounce(t);
        case Ease::InOutBounce:
            // Each half runs a whole bounce at double speed and half height. At t = 0.25 it is (1
            // - OutBounce(0.5)) / 2 = (1 - 0.765625) / 2, about 0.117.
            return t < 0.5f ? (1.0f - OutBounce(1.0f - 2.0f * t)) / 2.0f : (1.0f + OutBounce(2.0f * t - 1.0f)) / 2.0f;
    }
    // Reached only by a value outside the enumerators, which is eased linearly.
    return t;
}

}  // namespace engine
