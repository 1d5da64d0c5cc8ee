// Stand-in for the social network's app SDK: initialisation with an init-complete and a
// hide-game callback, and app-activation reports. The desktop one initialises at once.
#pragma once

#include <functional>
#include <memory>

namespace sdk {

class SocialSdk {
public:
    virtual ~SocialSdk() = default;
    virtual bool IsInitialized() const = 0;
    // onInitComplete runs when initialisation has finished (or failed: IsInitialized stays false).
    // onHideGame(isGameShown) runs when the SDK's own screens hide the game or give it back.
    virtual void Init(std::function<void()> onInitComplete, std::function<void(bool)> onHideGame) = 0;
    virtual void ActivateApp() = 0;

    // The SDK the game talks to (the desktop stand-in unless replaced, e.g. by a test).
    static SocialSdk& Current();
    static void Replace(std::unique_ptr<SocialSdk> sdk);
};

// Desktop stand-in: initialises at once; counts activations. `failInit` makes initialisation
// fail, and HideGame lets a test play the SDK hiding and showing the game.
class DesktopSocialSdk : public SocialSdk {
public:
    bool failInit = false;
    int activations = 0;

    bool IsInitialized() const override { return initialized; }
    void Init(std::function<void()> onInitComplete, std::function<void(bool)> onHideGame) override;
    void ActivateApp() override { ++activations; }
    void HideGame(bool isGameShown);

private:
    bool initialized = false;
    std::function<void(bool)> hideGame;
};

}  // namespace sdk
