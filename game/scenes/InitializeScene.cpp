// Start-up of the services, in order, then the change to the title.
#include "game/scenes/InitializeScene.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/core/data/GameDataManager.h"
#include "game/core/master/MasterManager.h"
#include "game/core/services/GameAnalyticsManager.h"
#include "game/scenes/GameSceneManager.h"
#include "game/scenes/TitleScene.h"
#include "sdk/SocialSdk.h"

namespace game {

void InitializeScene::InitFacebookSDK() {
    sdk::SocialSdk& social = sdk::SocialSdk::Current();
    if (social.IsInitialized()) {
        social.ActivateApp();
        return;
    }
    social.Init(&InitializeScene::InitFacebookCallback, &InitializeScene::OnFacebookHideGame);
}

void InitializeScene::InitFacebookCallback() {
    sdk::SocialSdk& social = sdk::SocialSdk::Current();
    if (social.IsInitialized()) social.ActivateApp();
    else engine::Log::Info("Failed to Inititalize the Facebook SDK");
}

void InitializeScene::OnFacebookHideGame(bool isGameShown) { engine::Time::SetTimeScale(isGameShown ? 1.0f : 0.0f); }

engine::Routine InitializeScene::OnBeforeEnter() {
    InitFacebookSDK();
    if (auto* analytics = GameAnalyticsManager::Instance()) analytics->Init();
    else engine::Log::Error("GameAnalyticsManager is missing from the boot scene");
    Master::MasterManager::Instance().Init();
    GameDataManager::Instance().Init();
    co_return;
}

engine::Routine InitializeScene::OnEnter() {
    if (auto* manager = GameSceneManager::Instance()) manager->ChangeScene(std::make_unique<TitleScene>(), false);
    co_return;
}

}  // namespace game
