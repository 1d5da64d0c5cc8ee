// SettingsLicense: the settings entry that shows the licence texts of the game and of the
// software and fonts it ships with, in the popup screen.
#pragma once

#include "game/ui/screens/SettingsEntry.h"

namespace game {

class SettingsLicense : public SettingsEntry {
public:
    static constexpr const char* LICENSE_KEY = "License/license";
    static constexpr const char* POPUP_TITLE = "License";
    // Shown in place of the text when the asset is missing from the build.
    static constexpr const char* MISSING_TEXT = "The licence text is missing from this build.";

protected:
    // Loads the text, (re)initialises the registered popup with it, OK only, and shows it.
    // The popup's scroll position is kept from its last opening.
    void Push() override;
};

}  // namespace game
