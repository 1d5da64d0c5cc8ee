// DebugManager: the debug settings of one run, held in memory only (never saved).
#pragma once

#include "game/core/GameInputType.h"
#include "game/core/Singleton.h"

namespace game {

class DebugManager : public Singleton<DebugManager> {
public:
    game::GameInputType GameInputType = game::GameInputType::OneButton;

    // The next scheme in order, wrapping before Max.
    void CycleGameInputType();

private:
    friend class Singleton<DebugManager>;
    DebugManager() = default;
};

}  // namespace game
