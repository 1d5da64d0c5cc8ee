// TrainStepOffMarker: a timeline marker that plays a train's step-off effects.
#pragma once

#include <string_view>

#include "engine/animation/TimelineMarker.h"

namespace game {

class TrainStepOffMarker : public engine::TimelineMarker {
public:
    static constexpr std::string_view ID = "TrainStepOffMarker";
    std::string_view Id() const override { return ID; }
};

}  // namespace game
