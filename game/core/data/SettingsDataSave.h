// The saved settings record (file "SettingsData"): the finished tutorial groups.
#pragma once

#include "game/core/data/TutorialData.h"

#include <deque>
#include <functional>
#include <map>
#include <string>

namespace game {

struct SettingsDataSave {
    std::deque<TutorialData> tutorialDataList;
    // Unsaved: group id -> position in tutorialDataList of the first record with that id.
    std::map<std::string, std::size_t, std::less<>> tutorialDataDictionary;

    // The saved key, the index left out.
    void Serialize(engine::Fields& fields);
};

}  // namespace game
