// The saved record of one finished tutorial group.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace engine {
class Fields;
}

namespace game {

struct TutorialData {
    std::optional<std::string> groupId;  // for example "how_to_play_1"; none is written as null
    std::int32_t state = 0;              // 1 when finished

    bool operator==(const TutorialData&) const = default;

    void Serialize(engine::Fields& fields);
};

}  // namespace game
