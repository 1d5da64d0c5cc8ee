// Registration list of the game's component types, grouped by module.
#include "game/core/GameComponents.h"

#include "engine/assets/ComponentRegistry.h"
#include "game/core/GameSceneSettings.h"
#include "game/core/services/GameAnalyticsManager.h"
#include "game/core/services/PlatformReviewManager.h"
// presentation
#include "game/presentation/background/FullScreenQuad.h"
#include "game/presentation/camera/CameraManager.h"
#include "game/presentation/camera/VirtualCameraSet.h"

namespace game {

void RegisterGameComponents() {
    auto& registry = engine::ComponentRegistry::Instance();
    // core
    registry.Register<GameSceneSettings>("GameSceneSettings");
    registry.Register<GameAnalyticsManager>("GameAnalyticsManager");
    registry.Register<PlatformReviewManager>("PlatformReviewManager");
    // presentation
    registry.Register<CameraManager>("CameraManager");
    registry.Register<VirtualCameraSet>("VirtualCameraSet");
    registry.Register<FullScreenQuad::FullScreenQuad>("FullScreenQuad");
}

}  // namespace game
