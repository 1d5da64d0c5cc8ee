// TrainRideMarker: a timeline marker that walks the player into the train.
#pragma once

#include <string_view>

#include "engine/animation/TimelineMarker.h"

namespace game {

class TrainRideMarker : public engine::TimelineMarker {
public:
    static constexpr std::string_view ID = "TrainRideMarker";
    std::string_view Id() const override { return ID; }
};

}  // namespace game
