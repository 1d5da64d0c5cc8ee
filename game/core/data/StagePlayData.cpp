// JSON form of StagePlayData: keys in declaration order.
#include "game/core/data/StagePlayData.h"

#include "game/core/JsonFields.h"

#include <cmath>

namespace game {

void to_json(nlohmann::ordered_json& json, const StagePlayData& record) {
    json = nlohmann::ordered_json::object();
    json["masterStageId"] = record.masterStageId;
    json["hearts"] = record.hearts;
    json["coins"] = record.coins;
    // JSON has no NaN or infinity; written as null they would make the whole file unreadable.
    json["time"] = std::isfinite(record.time) ? record.time : 0.0f;
    json["state"] = record.state;
}

void from_json(const nlohmann::ordered_json& json, StagePlayData& record) {
    JsonFields::RequireObject(json, "stage play record");
    JsonFields::Read(json, "masterStageId", record.masterStageId);
    JsonFields::Read(json, "hearts", record.hearts);
    JsonFields::Read(json, "coins", record.coins);
    JsonFields::Read(json, "time", record.time);
    JsonFields::Read(json, "state", record.state);
}

}  // namespace game
