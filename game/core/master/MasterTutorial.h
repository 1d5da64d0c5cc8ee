// One page of a tutorial: its group, title, body text and picture.
#pragma once

#include "game/core/master/MasterElement.h"

#include <cstdint>
#include <string>

namespace game::Master {

struct MasterTutorial : MasterElement<std::int32_t> {
    std::string groupId;    // the tutorial the page belongs to, for example "how_to_play_1"
    std::string title;
    std::string desc;       // the page body; may hold several lines
    std::string imagePath;  // picture name under "Tutorial/"

    MasterTutorial() = default;
    MasterTutorial(std::int32_t id, std::string groupId, std::string title, std::string desc, std::string imagePath);

    void Serialize(engine::Fields& fields);
};

}  // namespace game::Master
