// The stage clock.
#include "game/core/StageData.h"

namespace game {

void StageData::AdvanceTime(float delta) {
    if (advanceFlag) time -= delta;
}

}  // namespace game
