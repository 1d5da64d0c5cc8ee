// JSON form of SettingsDataSave, the index left out.
#include "game/core/data/SettingsDataSave.h"

#include "game/core/JsonFields.h"

namespace game {

void to_json(nlohmann::ordered_json& json, const SettingsDataSave& record) {
    json = nlohmann::ordered_json::object();
    auto& list = json["tutorialDataList"] = nlohmann::ordered_json::array();
    for (const TutorialData& tutorial : record.tutorialDataList) to_json(list.emplace_back(), tutorial);
}

void from_json(const nlohmann::ordered_json& json, SettingsDataSave& record) {
    JsonFields::RequireObject(json, "settings record");
    JsonFields::Read(json, "tutorialDataList", record.tutorialDataList);
}

}  // namespace game
