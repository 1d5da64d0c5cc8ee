// SettingsPrivacyPolicy: the settings entry that opens the privacy-policy page of the game's web site.
#pragma once

#include "game/ui/screens/SettingsWebPage.h"

namespace game {

class SettingsPrivacyPolicy : public SettingsWebPage {
public:
    static constexpr const char* PAGE_PATH = "/privacy_policy_en";

protected:
    std::string_view PagePath() const override { return PAGE_PATH; }
};

}  // namespace game
