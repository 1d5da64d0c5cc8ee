// The saved play record of one stage: the last clear's result and how far the stage has come.
#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>

namespace game {

struct StagePlayData {
    // Values of state; a state only ever moves forward.
    static constexpr std::int32_t HIDE = 0;
    static constexpr std::int32_t NEW = 1;
    static constexpr std::int32_t PLAYED = 2;
    static constexpr std::int32_t CLEAR = 3;

    std::int32_t masterStageId = 0;  // id of the stage's row in the stage table
    std::int32_t hearts = 0;         // hearts left at the last clear
    std::int32_t coins = 0;          // coins picked up in the last clear
    float time = 0.0f;               // seconds left on the clock at the last clear
    std::int32_t state = HIDE;

    bool operator==(const StagePlayData&) const = default;
};

void to_json(nlohmann::ordered_json& json, const StagePlayData& record);
// Reads over the record's current values; unknown keys are ignored.
void from_json(const nlohmann::ordered_json& json, StagePlayData& record);

}  // namespace game
