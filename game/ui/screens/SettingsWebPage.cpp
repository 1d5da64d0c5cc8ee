// Opening the web pages of the settings screen.
#include "game/ui/screens/SettingsWebPage.h"

#include "engine/core/Log.h"
#include "engine/platform/Browser.h"

#ifndef RAILWALK_WEBSITE_URL
#define RAILWALK_WEBSITE_URL ""
#endif

namespace game {

std::string SettingsWebPage::WebSiteAddress() {
    std::string address = RAILWALK_WEBSITE_URL;
    while (!address.empty() && address.back() == '/') address.pop_back();
    return address;
}

std::string SettingsWebPage::PageUrl(std::string_view pagePath) { return WebSiteAddress() + std::string(pagePath); }

void SettingsWebPage::Push() {
    if (WebSiteAddress().empty()) {
        // A build without the setting would otherwise open a bare path.
        engine::Log::Warning("No web site address was given to the build; {0} is not opened", PagePath());
        return;
    }
    engine::Browser::OpenURL(PageUrl(PagePath()));
}

}  // namespace game
