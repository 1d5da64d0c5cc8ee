// Reading post profiles and finding the bloom the frame uses.
#include "engine/camera/PostVolume.h"

#include "engine/assets/Fields.h"
#include "engine/core/World.h"

namespace engine {

// Reads and writes the bloom settings and picks the ones in force. Reading marks an override as
// read, which is how PostProfile tells that its bloom key was there.
void BloomOverride::Serialize(Fields& f) {
    if (f.IsReading()) read = true;
    f.Field("active", active);
    f.Field("threshold", threshold);
    f.Field("intensity", intensity);
}

void PostProfile::Serialize(Fields& f) {
    if (f.IsReading()) {
        // Read into a fresh override first, so that bloom is assigned only when its Serialize
        // really ran.
        BloomOverride incoming;
        f.Field("bloom", incoming);
        if (incoming.read) bloom = incoming;
    } else if (bloom) {
        f.Field("bloom", *bloom);
    }
}

const BloomOverride* PostVolume::CurrentBloom() {
    World* world = World::Current();
    if (!world) return nullptr;
    for (const PostVolume* volume : world->FindAllActive<PostVolume>())
        if (volume->IsEnabled()) return volume->profile.TryGetBloom();
    return nullptr;
}

bool PostVolume::IsBloomOn() {
    const BloomOverride* bloom = CurrentBloom();
    return bloom && bloom->active;
}

void PostVolume::Serialize(Fields& f) { f.Field("profile", profile); }

}  // namespace engine
