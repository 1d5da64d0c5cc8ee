// The saved record of one finished tutorial group.
#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <optional>
#include <string>

namespace game {

struct TutorialData {
    std::optional<std::string> groupId;  // for example "how_to_play_1"; none is written as null
    std::int32_t state = 0;              // 1 when finished

    bool operator==(const TutorialData&) const = default;
};

void to_json(nlohmann::ordered_json& json, const TutorialData& record);
void from_json(const nlohmann::ordered_json& json, TutorialData& record);

}  // namespace game
