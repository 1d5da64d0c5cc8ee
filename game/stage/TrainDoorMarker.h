// TrainDoorMarker: a timeline marker that opens (open true) or closes a train's doors, slid
// the way door markers slide them (see Train::OpenDoors).
#pragma once

#include <string_view>

#include "engine/animation/TimelineMarker.h"
#include "engine/assets/Fields.h"

namespace game {

class TrainDoorMarker : public engine::TimelineMarker {
public:
    static constexpr std::string_view ID = "TrainDoorMarker";
    bool open = false;

    std::string_view Id() const override { return ID; }
    void Serialize(engine::Fields& fields) override { fields.Field("open", open); }
};

}  // namespace game
