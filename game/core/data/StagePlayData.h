// The saved play record of one stage: the last clear's result and how far the stage has come.
#pragma once

#include <cstdint>

namespace engine {
class Fields;
}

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

    // The saved keys in declaration order. A value outside its field's domain (a negative
    // count, a non-finite time, an unknown state) is read as that field's default.
    void Serialize(engine::Fields& fields);
};

}  // namespace game
