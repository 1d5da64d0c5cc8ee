// The social SDK stand-in.
#include "sdk/SocialSdk.h"

namespace sdk {

namespace {
// Keeps the one current SDK in a function-local static, built on first use. Replace destroys the
// previous object, so references from Current must not be kept across it; null brings back a fresh
// desktop one.
std::unique_ptr<SocialSdk>& Slot() {
    static std::unique_ptr<SocialSdk> current = std::make_unique<DesktopSocialSdk>();
    return current;
}
}  // namespace

SocialSdk& SocialSdk::Current() { return *Slot(); }
void SocialSdk::Replace(std::unique_ptr<SocialSdk> sdk) { Slot() = sdk ? std::move(sdk) : std::make_unique<DesktopSocialSdk>(); }

void DesktopSocialSdk::Init(std::function<void()> onInitComplete, std::function<void(bool)> onHideGame) {
    hideGame = std::move(onHideGame);
    // Set before the callback, which can then read the outcome from IsInitialized.
    initialized = !failInit;
    if (onInitComplete) onInitComplete();
}

void DesktopSocialSdk::HideGame(bool isGameShown) {
    if (hideGame) hideGame(isGameShown);
}

}  // namespace sdk
