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
#include "game/scenes/InitializeScene.h"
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

void GameSceneManager::Init() {
    currentScene.reset();
    auto& views = UIViewManager::Instance();
    fadeView = views.AddView<FadeView>("FadeView", false);
    if (auto* v = fadeView.Get()) v->GetGameObject().SetActive(false);
    guardInputView = views.AddView<GuardInputView>("GuardInputView", false);
    if (auto* v = guardInputView.Get()) v->GetGameObject().SetActive(false);
}

void GameSceneManager::ChangeScene(std::unique_ptr<BaseScene> nextScene, bool play) {
    if (!nextScene || !ready) return;
    ready = false;
    StartRoutine(ChangeSceneInternal(std::shared_ptr<BaseScene>(std::move(nextScene)), play, FADE_INTERVAL));
}

void GameSceneManager::FadeOut(std::function<void()> onFinish, float fadeTime) {
    FadeView* view = fadeView.Get();
    if (!view) {
        ActionExtensions::Call(onFinish);
        return;
    }
    view->GetGameObject().SetActive(true);
    StartRoutine(view->FadeOut(fadeTime, std::move(onFinish)));
}

void GameSceneManager::FadeIn(std::function<void()> onFinish, float fadeTime) {
    FadeView* view = fadeView.Get();
    if (!view) {
        ActionExtensions::Call(onFinish);
        return;
    }
    engine::Handle<FadeView> handle(view);
    StartRoutine(view->FadeIn(fadeTime, [handle, onFinish = std::move(onFinish)] {
        if (auto* v = handle.Get()) v->GetGameObject().SetActive(false);
        ActionExtensions::Call(onFinish);
    }));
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

Routine GameSceneManager::ChangeSceneInternal(std::shared_ptr<BaseScene> nextScene, bool /*play*/, float time) {
    // The completion flag belongs to this change alone: a second change has its own.
    auto finish = std::make_shared<bool>(false);
    auto setFinish = [finish] { *finish = true; };
    auto finished = [finish] { return *finish; };
    std::shared_ptr<BaseScene> oldScene = currentScene;

    engine::Log::Info("<color=blue>{0}->{1}</color>", oldScene ? oldScene->Name() : std::string(), nextScene->Name());
    nextScene->OnPreload();
    if (oldScene) {
        co_await oldScene->OnExit();
        // Never fade out over a screen that an earlier change is still fading in.
        co_await engine::WaitUntil([this] { return changesEntering == 0; });
        *finish = false;
        FadeOut(setFinish, time);
        co_await engine::WaitUntil(finished);
        co_await oldScene->OnAfterExit();
        oldScene->Destroy();
    } else {
        time = 0.0f;
        FadeOut(setFinish, time);
        co_await engine::WaitUntil(finished);
    }

    UIViewManager::Instance().DestroyAll();
    engine::World::Current()->RequestReleaseUnusedAssets();
    ready = true;
    currentScene = nextScene;
    oldScene.reset();
    ++changesEntering;
    co_await engine::NextFrame();

    EnableMainCamera();
    co_await engine::NextFrame();

    co_await nextScene->OnBeforeEnter();
    *finish = false;
    FadeIn(setFinish, time);
    co_await engine::WaitUntil(finished);
    --changesEntering;
    co_await nextScene->OnEnter();
}

}  // namespace game
