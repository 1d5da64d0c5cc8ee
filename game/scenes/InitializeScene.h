// InitializeScene: the first scene. Behind the opaque screen it brings up the social SDK,
// analytics, the master tables and the save data; on entry it changes to the title.
#pragma once

#include "game/scenes/BaseScene.h"

namespace game {

class InitializeScene : public BaseScene {
public:
    std::string Name() const override { return "InitializeScene"; }
    engine::Routine OnBeforeEnter() override;
    engine::Routine OnEnter() override;

private:
    static void InitFacebookSDK();
    static void InitFacebookCallback();
    static void OnFacebookHideGame(bool isGameShown);
};

}  // namespace game
