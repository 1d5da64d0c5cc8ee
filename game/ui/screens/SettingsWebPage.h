// SettingsWebPage: a settings entry that opens one page of the game's web site in the system
// browser. The site's address is a build setting (RAILWALK_WEBSITE_URL).
#pragma once

#include <string>
#include <string_view>

#include "game/ui/screens/SettingsEntry.h"

namespace game {

class SettingsWebPage : public SettingsEntry {
public:
    // The build's web-site address without a trailing slash; empty when the build set none.
    static std::string WebSiteAddress();
    // The address of a page of the site: the site's address followed by the page path.
    static std::string PageUrl(std::string_view pagePath);

protected:
    // The page's path under the site, starting with "/".
    virtual std::string_view PagePath() const = 0;
    // Opens the page through the platform's URL opener. Nothing is awaited or reported back.
    void Push() override;
};

}  // namespace game
