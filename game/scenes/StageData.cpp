// The stage clock.
#include "game/scenes/StageData.h"

namespace game {

void StageData::AdvanceTime(float delta) {
    if (advanceFlag) time -= delta;
}

}  // namespace game
