// Blend curves.
#include "engine/camera/CameraBlend.h"

#include <algorithm>

#include "engine/assets/Fields.h"

namespace engine {

// Maps elapsed time to a blend weight by clamping elapsed / time to 0..1 and shaping it with the
// style's curve. Cuts return 1 first, which also keeps a zero time out of the division. With time
// 2 and elapsed 0.5, t is 0.25: EaseInOut gives 0.15625, EaseIn 0.4375.
float CameraBlend::Weight(float elapsed) const {
    if (IsCut()) return 1.0f;
    const float t = std::clamp(elapsed / time, 0.0f, 1.0f);
    const float u = 1.0f - t;
    switch (style) {
        case BlendStyle::EaseInOut: return t * t * (3.0f - 2.0f * t);
        case BlendStyle::EaseIn: return 1.0f - u * u;
        case BlendStyle::EaseOut: return t * t;
        case BlendStyle::HardIn: return t * t * t;
        case BlendStyle::HardOut: return 1.0f - u * u * u;
        case BlendStyle::Linear:
        case BlendStyle::Cut: break;
    }
    return t;
}

void CameraBlend::Serialize(Fields& f) {
    f.Field("style", style);
    f.Field("time", time);
}

void CustomBlend::Serialize(Fields& f) {
    f.Field("from", from);
    f.Field("to", to);
    f.Field("blend", blend);
}

}  // namespace engine
