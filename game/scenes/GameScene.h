// GameScene: one play of one stage. Loads the stage's scene beside the boot scene, adds the
// play's screens, keeps the clock, hearts, coins and turns, and ends the play as failed (time
// or hearts gone, with a retry) or cleared (result, ride ending on ride stages, the record,
// the save and the change to the next stage).
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include <glm/vec4.hpp>

#include "engine/core/Handle.h"
#include "engine/routine/RoutineRunner.h"
#include "game/core/StageData.h"
#include "game/scenes/BaseScene.h"

namespace game {

class Effect;
class GamePadView;
class GameView;
class PlayableCharacter;
class StageFailedView;
class StageResultView;
class StageStartView;
class ToastView;

// Whether a stage's scene name names no scene: empty, or nothing but white space, counted as
// every Unicode white-space character (U+0009-000D, U+0020, U+0085, U+00A0, U+1680,
// U+2000-200A, U+2028, U+2029, U+202F, U+205F, U+3000) decoded from UTF-8. A name that is not
// valid UTF-8 is not blank.
bool IsBlankSceneName(std::string_view name);

class GameScene : public BaseScene {
public:
    static constexpr float START_TRAIN_TIME = 50.0f;    // seconds left when the train arrives
    static constexpr float ARRIVE_AT_GOAL_OFFSET = 4.0f;  // seconds into "Arrive" after a goal first
    static constexpr float FAILED_VIEW_DELAY = 3.0f;    // failure to failure screen, game time
    static constexpr float CONFETTI_INTERVAL = 0.5f;    // seconds between confetti bursts
    static inline const glm::vec4 FAILED_COLOR{0.0f, 0.0f, 1.0f, 1.0f};
    static inline const glm::vec4 GOAL_COLOR{1.0f, 0.92156863f, 0.015686275f, 1.0f};

    std::string Name() const override { return "GameScene"; }

    // The play state; null is replaced by a new StageData. Given before the change.
    void SetStageScene(std::shared_ptr<StageData> data);
    const std::shared_ptr<StageData>& GetStageData() const { return stageData; }
    // The per-frame work runs (set at the end of entry, cleared when the play fails).
    bool IsReady() const { return ready; }

    engine::Routine OnBeforeEnter() override;
    engine::Routine OnEnter() override;
    engine::Routine OnAfterExit() override;
    void Update() override;

private:
    enum class Ending { None, Failed, Cleared };

    bool LoadRow();
    void AddScreens();
    void ResetPlay();
    void WirePlayer();
    void MarkPlayed() const;
    void LeaveBrokenStage(const std::string& why);

    void StartGame();
    void ShowTutorial(const std::string& groupId);
    void ShowIntro();
    void StartPlay();

    void OnTurn();
    void OnGetCoin();
    void OnDamage();
    void OnGoal();
    void ShowFailedResult();
    void Retry();
    void ShowResult();
    void RideTrain();
    void ForceArriveTrain() const;
    void GoNext();
    void GoTitle();
    void StopPlayer() const;
    void DisposeConfetti();
    void Toast(const std::string& text, const glm::vec4& color) const;

    // Both belong to no component. The loop plays until its handle is disposed; the ride ending
    // runs to its end but does nothing more once this scene has been left.
    static engine::Routine LoopEffectCoroutine(std::weak_ptr<BaseScene> scene);
    static engine::Routine RideTrainCoroutine(std::weak_ptr<BaseScene> scene);

    engine::Handle<GamePadView> gamePadView;
    engine::Handle<GameView> gameView;
    engine::Handle<StageResultView> resultView;
    engine::Handle<StageFailedView> failedView;
    engine::Handle<ToastView> toastView;
    engine::Handle<StageStartView> startView;
    std::shared_ptr<StageData> stageData;
    std::string currentSceneName;
    engine::Handle<PlayableCharacter> player;
    bool ready = false;
    bool exited = false;           // OnAfterExit has begun: Update does nothing any more
    Ending ending = Ending::None;  // a play fails or clears once
    engine::RoutineHandle loopEffectCoroutine;
    engine::Handle<Effect> goalEffect;
};

}  // namespace game
