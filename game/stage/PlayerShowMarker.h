// PlayerShowMarker: a timeline marker that shows (show true) or hides the train's player
// character and sets its alive flag to match. A hidden player is not alive, so a timeline
// that ends a failed play must never show it again.
#pragma once

#include <string_view>

#include "engine/animation/TimelineMarker.h"
#include "engine/assets/Fields.h"

namespace game {

class PlayerShowMarker : public engine::TimelineMarker {
public:
    static constexpr std::string_view ID = "PlayerShowMarker";
    bool show = false;

    std::string_view Id() const override { return ID; }
    void Serialize(engine::Fields& fields) override { fields.Field("show", show); }
};

}  // namespace game
