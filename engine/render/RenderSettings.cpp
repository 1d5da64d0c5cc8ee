// The process's render settings.
#include "engine/render/RenderSettings.h"

namespace engine {

RenderSettings& RenderSettings::Current() {
    static RenderSettings settings;
    return settings;
}

void RenderSettings::Reset() { Current() = RenderSettings{}; }

}  // namespace engine
