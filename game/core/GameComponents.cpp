// Registration list of the game's component types, grouped by module.
#include "game/core/GameComponents.h"

#include "engine/assets/ComponentRegistry.h"
#include "game/core/GameSceneSettings.h"
// presentation
#include "game/presentation/background/FullScreenQuad.h"
#include "game/presentation/camera/CameraManager.h"
#include "game/presentation/camera/VirtualCameraSet.h"

namespace game {

void RegisterGameComponents() {
    auto& registry = engine::ComponentRegistry::Instance();
    // core
    registry.Register<GameSceneSettings>("GameSceneSettings");
    // presentation
    registry.Register<CameraManager>("CameraManager");
    registry.Register<VirtualCameraSet>("VirtualCameraSet");
    registry.Register<FullScreenQuad::FullScreenQuad>("FullScreenQuad");
}

}  // namespace game
