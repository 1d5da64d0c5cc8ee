// The scene change: exit behind a fade to opaque, tear down, prepare and enter behind a fade
// back to clear.
#include "game/scenes/GameSceneManager.h"

#include "engine/camera/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/routine/RoutineRunner.h"
#include "game/core/ActionExtensions.h"
#include "game/input/InputManager.h"
#include "game/presentation/quality/PerformanceLimit.h"
#include "game/presentation/quality/ScreenResolution.h"
#include "game/scenes/GameScene.h"
#include "game/scenes/InitializeScene.h"
#include "game/scenes/TitleScene.h"
#include "game/ui/framework/SceneRequests.h"
#include "game/ui/framework/UIViewManager.h"
#include "game/ui/overlays/FadeView.h"
#include "game/ui/overlays/GuardInputView.h"

namespace game {

using engine::Routine;

void GameSceneManager::InitializeBeforeSplashScreen() {
    InputManager::Instance().Init();
    ScreenResolution::Boot();
    PerformanceLimit::Boot();
    engine::Log::SetEnabled(false);
}

void GameSceneManager::Awake() {
    Init();
    ChangeScene(std::make_unique<InitializeScene>(), false);
}

void GameSceneManager::Update() {
    if (currentScene) currentScene->Update();
}

// The screens' own scene changes. They find the manager when asked, as the screens did, so
// they hold nothing of a manager that may be gone by then.
void GameSceneManager::FillSceneRequests() {
    SceneRequests& requests = SceneRequests::Instance();
    requests.OnBackToTitle = [] {
        if (GameSceneManager* manager = Instance()) manager->ChangeScene(std::make_unique<TitleScene>(), false);
    };
    requests.OnPlayStage = [](std::shared_ptr<StageData> stageData) {
        auto scene = std::make_unique<GameScene>();
        scene->SetStageScene(std::move(stageData));
        if (GameSceneManager* manager = Instance()) manager->ChangeScene(std::move(scene), false);
    };
}

void GameSceneManager::Init() {
    currentScene.reset();
    FillSceneRequests();
    auto& views = UIViewManager::Instance();
    fadeView = views.AddView<FadeView>("FadeView", false);
    if (auto* v = fadeView.Get()) v->GetGameObject().SetActive(false);
    guardInputView = views.AddView<GuardInputView>("GuardInputView", false);
    if (auto* v = guardInputView.Get()) v->GetGameObject().SetActive(false);
}

void GameSceneManager::ChangeScene(std::unique_ptr<BaseScene> nextScene, bool /*play*/) {
    if (!nextScene || !ready) return;
    ready = false;
    StartRoutine(ChangeSceneInternal(std::shared_ptr<BaseScene>(std::move(nextScene)), FADE_INTERVAL));
}

Routine GameSceneManager::FadeOutRoutine(float fadeTime) {
    FadeView* view = fadeView.Get();
    if (!view) return {};
    view->GetGameObject().SetActive(true);
    return view->FadeOut(fadeTime, {});
}

Routine GameSceneManager::FadeInRoutine(float fadeTime) {
    engine::Handle<FadeView> view = fadeView;
    if (!view.Get()) co_return;
    co_await view->FadeIn(fadeTime, {});
    if (FadeView* v = view.Get()) v->GetGameObject().SetActive(false);
}

// A fade that has already ended (a 0-second one) calls back inside the starting call.
Routine GameSceneManager::ThenCall(Routine fade, std::function<void()> onFinish) {
    co_await std::move(fade);
    ActionExtensions::Call(onFinish);
}

void GameSceneManager::FadeOut(std::function<void()> onFinish, float fadeTime) {
    StartRoutine(ThenCall(FadeOutRoutine(fadeTime), std::move(onFinish)));
}

void GameSceneManager::FadeIn(std::function<void()> onFinish, float fadeTime) {
    StartRoutine(ThenCall(FadeInRoutine(fadeTime), std::move(onFinish)));
}

void GameSceneManager::ExecuteDelay(float delay, std::function<void()> onExec) {
    if (!onExec) return;
    StartRoutine(ExecuteCorouine(delay, std::move(onExec)));
}

Routine GameSceneManager::ExecuteCorouine(float delay, std::function<void()> onExec) {
    co_await engine::WaitSeconds(delay);
    ActionExtensions::Call(onExec);
}

void GameSceneManager::Guard(bool flag) {
    if (auto* v = guardInputView.Get()) v->GetGameObject().SetActive(flag);
}

void GameSceneManager::EnableMainCamera() {
    engine::GameObject* cameraObject = engine::World::Current()->FindWithTag("MainCamera");
    if (!cameraObject) return;
    if (auto* camera = cameraObject->GetComponent<engine::Camera>()) camera->SetEnabled(true);
    // There is no audio in the game, so there is no listener to enable.
}

// Counts one change in changesEntering while it lives, or until Release. It holds the manager
// by handle: a change routine dropped with a destroyed manager touches nothing.
class GameSceneManager::EnteringChange {
public:
    explicit EnteringChange(GameSceneManager& owner) : manager(&owner) { ++owner.changesEntering; }
    ~EnteringChange() { Release(); }
    EnteringChange(const EnteringChange&) = delete;
    EnteringChange& operator=(const EnteringChange&) = delete;
    void Release() {
        if (GameSceneManager* owner = manager.Get()) --owner->changesEntering;
        manager = {};
    }

private:
    engine::Handle<GameSceneManager> manager;
};

// Every managed screen goes, unused assets are released after this frame, and the manager
// takes requests again with the next scene current.
void GameSceneManager::TearDown(std::shared_ptr<BaseScene> nextScene) {
    UIViewManager::Instance().DestroyAll();
    engine::World::Current()->RequestReleaseUnusedAssets();
    ready = true;
    currentScene = std::move(nextScene);
}

Routine GameSceneManager::ChangeSceneInternal(std::shared_ptr<BaseScene> nextScene, float time) {
    std::shared_ptr<BaseScene> oldScene = currentScene;
    engine::Log::Info("<color=blue>{0}->{1}</color>", oldScene ? oldScene->Name() : std::string(), nextScene->Name());
    nextScene->OnPreload();
    if (oldScene) {
        co_await oldScene->OnExit();
        // Never fade out over a screen that an earlier change is still fading in.
        co_await engine::WaitUntil([this] { return changesEntering == 0; });
        co_await FadeOutRoutine(time);
        co_await oldScene->OnAfterExit();
        oldScene->Destroy();
        oldScene.reset();
    } else {
        time = 0.0f;  // the first change: dark and clear again at once
        co_await FadeOutRoutine(time);
    }

    TearDown(nextScene);
    EnteringChange entering(*this);
    co_await engine::NextFrame();
    EnableMainCamera();
    co_await engine::NextFrame();

    co_await nextScene->OnBeforeEnter();
    co_await FadeInRoutine(time);
    entering.Release();
    co_await nextScene->OnEnter();
}

}  // namespace game
