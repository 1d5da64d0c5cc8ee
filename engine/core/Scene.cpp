// Scene lookups.
#include "engine/core/Scene.h"

namespace engine {

// Walks the scene's roots in list order, passing over those marked destroyed but not yet freed.
GameObject* Scene::FindRoot(std::string_view objectName) const {
    for (const auto& root : roots)
        if (!root->IsDestroyed() && root->name == objectName) return root.get();
    return nullptr;
}

}  // namespace engine
