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
    glm::vec4 color = sharedMaterial ? sharedMaterial->GetColor(Material::COLOR) : glm::vec4(1.0f);
    bool lit = sharedMaterial ? sharedMaterial->lit : true;
    f.Field("color", color);
    f.Field("lit", lit);
    if (f.IsReading() && (!sharedMaterial || sharedMaterial->GetColor(Material::COLOR) != color || sharedMaterial->lit != lit)) {
        sharedMaterial = std::make_shared<Material>(GetGameObject().name);
        sharedMaterial->SetColor(Material::COLOR, color);
        sharedMaterial->lit = lit;
    }
}

}  // namespace engine
