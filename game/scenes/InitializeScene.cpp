// Start-up of the services, in order, then the change to the title.
#include "game/scenes/InitializeScene.h"

#include <stdexcept>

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
    // Without analytics, the tables or the save directory the game cannot go on: the failure
    // stops the start-up step (and with it this change) and is kept for the app to report.
    try {
        InitFacebookSDK();
        auto* analytics = GameAnalyticsManager::Instance();
        if (!analytics) throw std::runtime_error("the boot scene has no active GameAnalyticsManager");
        analytics->Init();
        Master::MasterManager::Instance().Init();
        GameDataManager::Instance().Init();
    } catch (const std::exception& e) {
        GameSceneManager::ReportStartupFailure(e.what());
        throw;
    }
    co_return;
}

engine::Routine InitializeScene::OnEnter() {
    if (auto* manager = GameSceneManager::Instance()) manager->ChangeScene(std::make_unique<TitleScene>(), false);
    co_return;
}

}  // namespace game
