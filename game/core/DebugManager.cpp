// Debug settings.
#include "game/core/DebugManager.h"

namespace game {

// Steps through the schemes modulo Max: OneButton gives (2 + 1) % 3 = 0, Stick.
void DebugManager::CycleGameInputType() {
    int next = (static_cast<int>(GameInputType) + 1) % static_cast<int>(GameInputType::Max);
    GameInputType = static_cast<game::GameInputType>(next);
}

}  // namespace game
