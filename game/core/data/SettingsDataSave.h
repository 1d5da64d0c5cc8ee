// The saved settings record (file "SettingsData"): the finished tutorial groups.
#pragma once

#include "game/core/data/TutorialData.h"

#include <nlohmann/json.hpp>

#include <deque>
#include <functional>
#include <map>
#include <string>

namespace game {

struct SettingsDataSave {
    std::deque<TutorialData> tutorialDataList;
    // Unsaved: group id -> position in tutorialDataList of the first record with that id.
    std::map<std::string, std::size_t, std::less<>> tutorialDataDictionary;
};

void to_json(nlohmann::ordered_json& json, const SettingsDataSave& record);
void from_json(const nlohmann::ordered_json& json, SettingsDataSave& record);

}  // namespace game
