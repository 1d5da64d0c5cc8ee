// Summing the impulses a listener hears.
#include "engine/camera/ImpulseListener.h"

#include "engine/assets/Fields.h"
#include "engine/camera/ImpulseSource.h"
#include "engine/core/World.h"

namespace engine {

// Adds up the displacement of each enabled impulse source in the current world and scales the
// total by gain; with no current world the result is zero.
glm::vec3 ImpulseListener::Displacement() const {
    glm::vec3 sum(0.0f);
    if (World* world = World::Current())
        for (const ImpulseSource* source : world->FindAllActive<ImpulseSource>())
            if (source->IsEnabled()) sum += source->Displacement();
    return sum * gain;
}

void ImpulseListener::Serialize(Fields& f) { f.Field("gain", gain); }

}  // namespace engine
