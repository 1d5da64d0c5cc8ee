// Saved form of StagePlayData: keys in declaration order, each value checked for its domain.
#include "game/core/data/StagePlayData.h"

#include "engine/assets/Fields.h"

#include <cmath>

namespace game {

void StagePlayData::Serialize(engine::Fields& fields) {
    const auto notNegative = [](std::int32_t n) { return n >= 0; };
    fields.Field("masterStageId", masterStageId);
    fields.FieldWithin("hearts", hearts, notNegative, "0 or more");
    fields.FieldWithin("coins", coins, notNegative, "0 or more");
    fields.FieldWithin("time", time, [](float t) { return std::isfinite(t); }, "the finite numbers");
    fields.FieldWithin("state", state, [](std::int32_t s) { return s >= HIDE && s <= CLEAR; }, "0 to 3");
}

}  // namespace game
