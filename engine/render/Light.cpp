// Directional light fields.
#include "engine/render/Light.h"

#include "engine/assets/Fields.h"
#include "engine/core/World.h"

namespace engine {

// Goes through the active lights in the order the world returns them and stops at the first
// enabled one; without a current world the result is null too.
Light* Light::Main() {
    World* world = World::Current();
    if (!world) return nullptr;
    for (Light* light : world->FindAllActive<Light>())
        if (light->IsEnabled()) return light;
    return nullptr;
}

void Light::Serialize(Fields& fields) {
    fields.Field("color", color);
    fields.Field("intensity", intensity);
    fields.Field("ambientColor", ambientColor);
}

}  // namespace engine
