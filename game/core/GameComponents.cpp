// Registration list of the game's component types, grouped by module.
#include "game/core/GameComponents.h"

#include "engine/assets/ComponentRegistry.h"
#include "game/core/GameSceneSettings.h"

namespace game {

void RegisterGameComponents() {
    auto& registry = engine::ComponentRegistry::Instance();
    // core
    registry.Register<GameSceneSettings>("GameSceneSettings");
}

}  // namespace game
