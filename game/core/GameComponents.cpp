// Registration list of the game's component types, grouped by module.
#include "game/core/GameComponents.h"

#include "engine/assets/ComponentRegistry.h"
#include "game/core/GameSceneSettings.h"
#include "game/core/services/GameAnalyticsManager.h"
#include "game/core/services/PlatformReviewManager.h"

namespace game {

void RegisterGameComponents() {
    auto& registry = engine::ComponentRegistry::Instance();
    // core
    registry.Register<GameSceneSettings>("GameSceneSettings");
    registry.Register<GameAnalyticsManager>("GameAnalyticsManager");
    registry.Register<PlatformReviewManager>("PlatformReviewManager");
}

}  // namespace game
