// CameraType: the moments of play that each have their own virtual-camera set.
#pragma once

#include <cstdint>

namespace game {

enum class CameraType : int32_t { Default = 0, Result = 1, RideTrain = 2, StepOffTrain = 3 };

}  // namespace game
