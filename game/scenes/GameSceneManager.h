// GameSceneManager: owns the current scene of the game, drives it every frame and runs the
// faded change from one scene to the next. It sits in the boot scene and lives for the run.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/core/Handle.h"
#include "engine/routine/Routine.h"
#include "game/core/SingletonComponent.h"
#include "game/scenes/BaseScene.h"
#include "game/ui/overlays/FadeView.h"
#include "game/ui/overlays/GuardInputView.h"

namespace game {

class GameSceneManager : public SingletonComponent<GameSceneManager> {
public:
    static constexpr float FADE_INTERVAL = 0.2f;  // seconds each way, every change but the first

    // The start-up operation: runs once before the boot scene is loaded.
    static void InitializeBeforeSplashScreen();

    // Why the start-up step failed (empty while it has not). The log is off for the run, so
    // the app reads this and tells the player instead of waiting behind a dark screen.
    static const std::string& StartupFailure() { return startupFailure; }
    static void ReportStartupFailure(const std::string& reason) { startupFailure = reason; }

    void Awake() override;
    void Update() override;

    void Init();
    // Accepted only while ready; otherwise dropped silently (nothing is queued). Every caller
    // passes play false; the flag has no effect on the change.
    void ChangeScene(std::unique_ptr<BaseScene> nextScene, bool play);
    void FadeOut(std::function<void()> onFinish, float fadeTime);
    void FadeIn(std::function<void()> onFinish, float fadeTime);
    // Calls onExec after `delay` seconds of game time; not cancelled by scene changes.
    void ExecuteDelay(float delay, std::function<void()> onExec);
    void Guard(bool flag);
    void PlayLoading() {}
    void StopLoading() {}
    void StopLoadingForce(bool /*force*/) {}
    void SetActiveDebug(bool /*flag*/) {}

    BaseScene* CurrentScene() const { return currentScene.get(); }
    bool IsReady() const { return ready; }
    FadeView* GetFadeView() const { return fadeView.Get(); }

private:
    class EnteringChange;

    static void FillSceneRequests();

    engine::Routine ChangeSceneInternal(std::shared_ptr<BaseScene> nextScene, float time);
    // The fades as routines the change awaits: the fade-out activates the fade screen's
    // object first, the fade-in deactivates it when it has ended.
    engine::Routine FadeOutRoutine(float fadeTime);
    engine::Routine FadeInRoutine(float fadeTime);
    static engine::Routine ThenCall(engine::Routine fade, std::function<void()> onFinish);
    engine::Routine ExecuteCorouine(float delay, std::function<void()> onExec);
    void TearDown(std::shared_ptr<BaseScene> nextScene);
    void EnableMainCamera();

    static inline std::string startupFailure;
    std::shared_ptr<BaseScene> currentScene;  // shared: a change in flight keeps its scenes alive
    bool ready = true;
    // Changes between their tear-down and the end of their fade-in. A later change waits for
    // this to reach 0 before its fade-out, so it never fades out over a screen still fading in.
    // Counted by EnteringChange, so a hook that throws cannot leave it raised.
    int changesEntering = 0;
    engine::Handle<FadeView> fadeView;
    engine::Handle<GuardInputView> guardInputView;
};

}  // namespace game
