// Editor-set fields of a mesh renderer.
#include "engine/render/MeshRenderer.h"

#include "engine/assets/Fields.h"

namespace engine {

void MeshRenderer::Serialize(Fields& f) {
    f.Field("background", background);
    f.Field("castShadows", castShadows);
    f.Field("receiveShadows", receiveShadows);
    f.Field("useLightProbes", useLightProbes);
    f.Field("useReflectionProbes", useReflectionProbes);
}

}  // namespace engine
