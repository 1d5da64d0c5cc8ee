// JSON form of TutorialData.
#include "game/core/data/TutorialData.h"

#include "game/core/JsonFields.h"

namespace game {

void to_json(nlohmann::ordered_json& json, const TutorialData& record) {
    json = nlohmann::ordered_json::object();
    if (record.groupId) {
        json["groupId"] = *record.groupId;
    } else {
        json["groupId"] = nullptr;
    }
    json["state"] = record.state;
}

void from_json(const nlohmann::ordered_json& json, TutorialData& record) {
    JsonFields::RequireObject(json, "tutorial record");
    JsonFields::Read(json, "groupId", record.groupId);
    JsonFields::Read(json, "state", record.state);
}

}  // namespace game
