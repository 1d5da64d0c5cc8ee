// How the brain moves from one virtual camera to the next: a style (curve) and a time, and
// the per-pair overrides a scene sets on its brain.
#pragma once

#include <string>

namespace engine {

class Fields;

enum class BlendStyle {
    Cut = 0,        // no blend
    EaseInOut = 1,  // slow start, slow end
    EaseIn = 2,     // linear start, slow end
    EaseOut = 3,    // slow start, linear end
    HardIn = 4,     // slow start, fast end
    HardOut = 5,    // fast start, slow end
    Linear = 6,
};

struct CameraBlend {
    BlendStyle style = BlendStyle::EaseInOut;
    float time = 2.0f;  // seconds of scaled time

    bool IsCut() const { return style == BlendStyle::Cut || time <= 0.0f; }
    // The weight of the incoming camera after `elapsed` seconds, 0 to 1.
    float Weight(float elapsed) const;
    void Serialize(Fields& fields);
};

// A blend for one pair of cameras, named by their objects' names. ANY_CAMERA on either side
// matches every camera.
struct CustomBlend {
    static constexpr const char* ANY_CAMERA = "*";
    std::string from;
    std::string to;
    CameraBlend blend;

    void Serialize(Fields& fields);
};

}  // namespace engine
