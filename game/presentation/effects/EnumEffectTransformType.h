// How an effect is meant to be placed, as set on its asset. Stored with the effect and read by
// nobody yet.
#pragma once

#include <cstdint>

namespace game {

enum class EnumEffectTransformType : int32_t {
    None = 0,
    PutOnGround = 1,
    Swing = 2,
    PutOnGroundWithRotY = 3,
    Follow = 4,
    PutOnGroundWithBoneHipYZero = 5,
};

}  // namespace game
