// SettingsTerms: the settings entry that opens the terms-of-use page of the game's web site.
#pragma once

#include "game/ui/screens/SettingsWebPage.h"

namespace game {

class SettingsTerms : public SettingsWebPage {
public:
    static constexpr const char* PAGE_PATH = "/appterms_en";

protected:
    std::string_view PagePath() const override { return PAGE_PATH; }
};

}  // namespace game
