// The title visit: load, show, act, unload.
#include "game/scenes/TitleScene.h"

#include "engine/core/Log.h"
#include "game/core/GameSceneSettings.h"
#include "game/core/data/GameDataManager.h"
#include "game/core/master/MasterManager.h"
#include "game/presentation/background/FullScreenQuad.h"
#include "game/presentation/camera/CameraManager.h"
#include "game/scenes/GameScene.h"
#include "game/scenes/GameSceneManager.h"
#include "game/ui/framework/UIViewManager.h"
#include "game/ui/screens/SettingsView.h"
#include "game/ui/screens/StageListView.h"
#include "game/ui/screens/TitleView.h"

namespace game {

namespace {
// Starts loading the scene, builds the title and stage-list views while that runs, and waits for
// the load to end before wiring the camera. From then on button callbacks drive it: start hands a
// fresh StageData to a new GameScene, while the stage list and the settings take turns with the
// title view through Show. Views are held by handles and looked up again at each use, so a view
// that is gone is skipped.
void DisableSceneCamera() {
    if (auto* settings = GameSceneSettings::Instance()) settings->EnableCamera(false);
}
}  // namespace

int TitleScene::CurrentStageId() {
    int id = static_cast<int>(GameDataManager::Instance().PlayerData().GetCurrentMasterStageId());
    return id < 2 ? 1 : id;
}

engine::Routine TitleScene::OnBeforeEnter() {
    // Only starts the load; the views below are set up while it runs, and the loop further down
    // waits for isDone.
    auto load = engine::World::Current()->LoadSceneAsync(TITLE_SCENE);
    // A stage id without a row (an old save, say) shows an empty name rather than failing.
    auto row = Master::MasterManager::Instance().Stage().Get(CurrentStageId());
    std::string stageName = row ? row->stageName : std::string();

    auto& views = UIViewManager::Instance();
    titleView = views.AddView<TitleView>("TitleView", true);
    if (auto* v = titleView.Get())
        v->Init(stageName, Action(&TitleScene::PushStart), Action(&TitleScene::PushStageList), Action(&TitleScene::PushSettings));
    stageListView = views.AddView<StageListView>("StageListView", true);
    // The list stays hidden until PushStageList initialises and shows it.
    if (auto* v = stageListView.Get()) v->Show(false);

    while (!load->isDone) co_await engine::NextFrame();
    // Without its scene the title cannot be shown: end the run with the reason.
    if (load->failed) GameSceneManager::ReportStartupFailure("the title scene cannot be loaded: " + load->error);

    auto* quad = FullScreenQuad::FullScreenQuad::Instance();
    auto* cameras = CameraManager::Instance();
    if (quad && cameras) quad->SetCamera(cameras->RefCamera());
    DisableSceneCamera();
}

engine::Routine TitleScene::OnAfterExit() {
    // The view is removed while the unload is in progress; only the loop at the end holds the exit
    // back until it is done.
    auto unload = engine::World::Current()->UnloadSceneAsync(TITLE_SCENE);
    UIViewManager::Instance().RemoveView(titleView.Get(), false);
    DisableSceneCamera();
    while (!unload->isDone) co_await engine::NextFrame();
}

void TitleScene::PushStart() {
    auto stageData = std::make_shared<StageData>();
    // Read at the press rather than kept from OnBeforeEnter, so play starts on the stage that is
    // current now. Only the id is filled in here.
    stageData->masterStageId = CurrentStageId();
    auto scene = std::make_unique<GameScene>();
    scene->SetStageScene(std::move(stageData));
    if (auto* manager = GameSceneManager::Instance()) manager->ChangeScene(std::move(scene), false);
}

void TitleScene::PushStageList() {
    if (auto* v = titleView.Get()) v->Show(false);
    if (auto* list = stageListView.Get()) {
        // The callback captures copies of the handles and not the scene, so running it does not
        // depend on this TitleScene object; each view is checked when the callback runs.
        engine::Handle<TitleView> title = titleView;
        engine::Handle<StageListView> self = stageListView;
        list->Init([title, self] {
            if (auto* t = title.Get()) t->Show(true);
            if (auto* l = self.Get()) l->Show(false);
        });
        list->Show(true);
    }
}

void TitleScene::PushSettings() {
    engine::Log::Info("PushSettings");
    // The settings view is made at the first press and reused by later ones, since CloseSettings
    // only hides it. An empty handle leads to a new view, which needs its close action again.
    if (!settingsView.Get()) {
        settingsView = UIViewManager::Instance().AddView<SettingsView>("SettingsView", true);
        if (auto* s = settingsView.Get()) s->Init(Action(&TitleScene::CloseSettings));
    }
    if (auto* v = titleView.Get()) v->Show(false);
    if (auto* s = settingsView.Get()) s->Show(true);
}

void TitleScene::CloseSettings() {
    if (auto* s = settingsView.Get()) s->Show(false);
    if (auto* v = titleView.Get()) v->Show(true);
}

}  // namespace game
