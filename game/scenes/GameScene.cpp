// The stage play loop: entry, the clock, the player's events, failure and retry, the goal,
// the result with its confetti, the ride ending and the record of a clear.
#include "game/scenes/GameScene.h"

#include <exception>
#include <optional>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavigationSystem.h"
#include "engine/render/Light.h"
#include "game/characters/PlayableCharacter.h"
#include "game/core/data/GameDataManager.h"
#include "game/core/master/MasterManager.h"
#include "game/core/save/SaveFailureReport.h"
#include "game/core/services/GameAnalyticsManager.h"
#include "game/core/services/PlatformReviewManager.h"
#include "game/presentation/background/FullScreenQuad.h"
#include "game/presentation/camera/CameraManager.h"
#include "game/presentation/effects/EffectManager.h"
#include "game/scenes/GameSceneManager.h"
#include "game/scenes/TitleScene.h"
#include "game/stage/GameRuleManager.h"
#include "game/stage/ItemCompleteManager.h"
#include "game/stage/StageManager.h"
#include "game/stage/TimelineManager.h"
#include "game/ui/controls/GamePadView.h"
#include "game/ui/framework/UIViewManager.h"
#include "game/ui/overlays/ToastView.h"
#include "game/ui/screens/GameView.h"
#include "game/ui/screens/StageFailedView.h"
#include "game/ui/screens/StageResultView.h"
#include "game/ui/screens/StageStartView.h"
#include "game/ui/screens/TutorialView.h"

namespace game {

using engine::Routine;
using Master::MasterStageClearType;
using Master::MasterStageTrainType;

namespace {

void ChangeTo(std::unique_ptr<BaseScene> scene) {
    if (GameSceneManager* manager = GameSceneManager::Instance()) manager->ChangeScene(std::move(scene), false);
}

// "Arrive", "Failed" and "Success" play at most once each; a stage without timelines plays none.
void PlayTimelineOnce(const std::string& key, float offset) {
    TimelineManager* timelines = TimelineManager::Instance();
    if (timelines && !timelines->IsPlaying(key)) timelines->PlayTimeline(key, offset);
}

// A save that fails keeps the values in memory; the next save writes them. The failure is
// logged and said on stderr, once per kind.
template <typename Write>
void SaveOrLog(const char* what, Write write) {
    try {
        write();
    } catch (const std::exception& e) {
        Save::SaveFailureReport::Report(what, e);
    }
}

constexpr const char* TUTORIAL_BEFORE_STAGE_2 = "how_to_play_1";
constexpr const char* TUTORIAL_BEFORE_STAGE_3 = "how_to_play_2";

// The code point of the UTF-8 sequence at text[i], i moved past it; nothing for a malformed
// sequence (a stray or missing continuation byte, an overlong form, a surrogate, a value past
// U+10FFFF).
std::optional<char32_t> NextCodePoint(std::string_view text, size_t& i) {
    const auto lead = static_cast<unsigned char>(text[i++]);
    if (lead < 0x80) return lead;
    const size_t extra = (lead & 0xE0) == 0xC0 ? 1 : (lead & 0xF0) == 0xE0 ? 2 : (lead & 0xF8) == 0xF0 ? 3 : 0;
    if (extra == 0 || text.size() - i < extra) return std::nullopt;
    char32_t c = lead & (0x3Fu >> extra);
    for (size_t k = 0; k < extra; ++k) {
        const auto next = static_cast<unsigned char>(text[i++]);
        if ((next & 0xC0) != 0x80) return std::nullopt;
        c = (c << 6) | (next & 0x3Fu);
    }
    static constexpr char32_t SHORTEST[] = {0, 0x80, 0x800, 0x10000};  // the least value of each length
    if (c < SHORTEST[extra] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return std::nullopt;
    return c;
}

bool IsWhiteSpace(char32_t c) {
    return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 || (c >= 0x2000 && c <= 0x200A) ||
           c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F || c == 0x3000;
}

}  // namespace

bool IsBlankSceneName(std::string_view name) {
    for (size_t i = 0; i < name.size();) {
        const std::optional<char32_t> c = NextCodePoint(name, i);
        if (!c || !IsWhiteSpace(*c)) return false;
    }
    return true;
}

void GameScene::SetStageScene(std::shared_ptr<StageData> data) {
    stageData = data ? std::move(data) : std::make_shared<StageData>();
}

// ---- entry ----

Routine GameScene::OnBeforeEnter() {
    if (!stageData) stageData = std::make_shared<StageData>();
    ending = Ending::None;
    if (!LoadRow()) {
        LeaveBrokenStage("stage " + std::to_string(stageData->masterStageId) + " has no row with a scene in the stage table");
        co_return;
    }
    currentSceneName = stageData->masterStage->stageSceneName;
    auto load = engine::World::Current()->LoadSceneAsync(currentSceneName);
    stageData->coins = 0;
    stageData->turnCount = 0;
    AddScreens();
    while (!load->isDone) co_await engine::NextFrame();
    if (load->failed) {
        currentSceneName.clear();
        LeaveBrokenStage("the stage scene " + load->sceneName + " cannot be loaded: " + load->error);
        co_return;
    }
    // Every stage is walked on. Floors that give no navigation mesh (the builder has logged
    // why: absurd bounds, nothing walkable) make it as unplayable as a scene that cannot be read.
    engine::World* world = engine::World::Current();
    const engine::Scene* stageScene = world->GetScene(currentSceneName);
    if (!stageScene || !engine::NavigationSystem::MeshOf(*world, *stageScene)) {
        auto unload = world->UnloadSceneAsync(currentSceneName);
        currentSceneName.clear();
        while (!unload->isDone) co_await engine::NextFrame();
        LeaveBrokenStage("the stage scene " + load->sceneName + " cannot be loaded: its floors give no navigation mesh");
        co_return;
    }
    auto* quad = FullScreenQuad::FullScreenQuad::Instance();
    auto* cameras = CameraManager::Instance();
    if (quad && cameras) quad->SetCamera(cameras->RefCamera());
    ResetPlay();
    WirePlayer();
    if (stageData->masterStage->clearType == MasterStageClearType::ItemComplete)
        if (ItemCompleteManager* items = ItemCompleteManager::Instance()) items->OnComplete = Action(&GameScene::OnGoal);
    MarkPlayed();
    if (auto* analytics = GameAnalyticsManager::Instance()) analytics->StartStage(stageData->masterStage->stageName);
}

// The row of the play's stage, or stage 1's when the stage has none or no scene to load.
bool GameScene::LoadRow() {
    const auto& table = Master::MasterManager::Instance().Stage();
    auto row = table.Get(stageData->masterStageId);
    if (!row || IsBlankSceneName(row->stageSceneName)) {
        if (row) engine::Log::Error("Empty");
        stageData->masterStageId = 1;
    }
    stageData->masterStage = table.Get(stageData->masterStageId);
    return stageData->masterStage && !IsBlankSceneName(stageData->masterStage->stageSceneName);
}

void GameScene::AddScreens() {
    auto& views = UIViewManager::Instance();
    gamePadView = views.AddView<GamePadView>("GamePadView", true);
    if (auto* v = gamePadView.Get()) v->Show(false);
    gameView = views.AddView<GameView>("GameView", true);
    if (auto* v = gameView.Get()) v->Init(stageData);
    resultView = views.AddView<StageResultView>("StageResultView", true);
    if (auto* v = resultView.Get()) v->Show(false);
    toastView = views.AddView<ToastView>("ToastView", true);
    if (auto* v = toastView.Get()) v->Init();
    failedView = views.AddView<StageFailedView>("StageFailedView", true);
    if (auto* v = failedView.Get()) v->Show(false);
    startView = views.AddView<StageStartView>("StageStartView", true);
    if (auto* v = startView.Get()) v->Show(false);
}

void GameScene::ResetPlay() {
    stageData->heartNum = StageData::HEART_MAX;
    StageManager* stage = StageManager::Instance();
    engine::Light* light = stage ? stage->MainLight() : nullptr;
    stageData->initLightAngleY = light ? light->GetTransform().EulerAngles().y : 0.0f;
    stageData->time = static_cast<float>(stageData->masterStage->time);
}

void GameScene::WirePlayer() {
    StageManager* stage = StageManager::Instance();
    player = stage ? stage->PlayableCharacter() : nullptr;
    PlayableCharacter* p = player.Get();
    if (!p) return;
    p->OnDamage = Action(&GameScene::OnDamage);
    p->OnGetCoin = Action(&GameScene::OnGetCoin);
    p->OnTurn = Action(&GameScene::OnTurn);
    p->SetStageData(stageData);
    // On step-off stages the opening walks the player out of the train, so it is left free.
    p->StopMove(stageData->masterStage->trainType != MasterStageTrainType::StepOff);
}

// Written with the next save.
void GameScene::MarkPlayed() const {
    StagePlayData& record = GameDataManager::Instance().PlayerData().GetStagePlayData(stageData->masterStage->id);
    if (record.state != StagePlayData::CLEAR) record.state = StagePlayData::PLAYED;
}

// Nothing can be played: the play's screens go and the title takes over, rather than the game
// waiting behind the dark screen.
void GameScene::LeaveBrokenStage(const std::string& why) {
    engine::Log::Error("{0}; back to the title", why);
    auto& views = UIViewManager::Instance();
    views.RemoveView(gamePadView.Get());
    views.RemoveView(gameView.Get());
    views.RemoveView(resultView.Get());
    views.RemoveView(toastView.Get());
    views.RemoveView(failedView.Get());
    views.RemoveView(startView.Get());
    ChangeTo(std::make_unique<TitleScene>());
}

Routine GameScene::OnEnter() {
    if (!stageData || !stageData->masterStage || currentSceneName.empty()) co_return;  // left for the title
    GameRuleManager* rules = GameRuleManager::Instance();
    if (rules) rules->OnStepOff = nullptr;
    if (stageData->masterStage->trainType == MasterStageTrainType::StepOff) {
        if (rules) rules->OnStepOff = Action(&GameScene::StartGame);
    } else {
        StartGame();
    }
    if (rules) rules->OnGoal = Action(&GameScene::OnGoal);
    ready = true;
}

// ---- the start ----

void GameScene::StartGame() {
    const auto& settings = GameDataManager::Instance().SettingsData();
    if (stageData->masterStageId == 2 && !settings.IsFinishTutorial(TUTORIAL_BEFORE_STAGE_2)) {
        ShowTutorial(TUTORIAL_BEFORE_STAGE_2);
    } else if (stageData->masterStageId == 3 && !settings.IsFinishTutorial(TUTORIAL_BEFORE_STAGE_3)) {
        ShowTutorial(TUTORIAL_BEFORE_STAGE_3);
    } else {
        ShowIntro();
    }
}

// A group without pages closes inside Init and removes its screen, so the handle is read again.
// Without the screen the play goes on to the intro, and the tutorial is still owed.
void GameScene::ShowTutorial(const std::string& groupId) {
    engine::Handle<TutorialView> tutorial = UIViewManager::Instance().AddView<TutorialView>("TutorialView", true);
    if (!tutorial.Get()) {
        ShowIntro();
        return;
    }
    std::weak_ptr<BaseScene> weak = weak_from_this();
    tutorial->Init(groupId, [weak, groupId] {
        auto self = weak.lock();
        if (!self) return;
        SaveOrLog("the finished tutorial", [&] { GameDataManager::Instance().SettingsData().FinishTutorial(groupId); });
        static_cast<GameScene&>(*self).ShowIntro();
    });
    if (TutorialView* view = tutorial.Get()) view->Show(true);
}

void GameScene::ShowIntro() {
    if (StageStartView* intro = startView.Get()) intro->Init(stageData, Action(&GameScene::StartPlay));
    else StartPlay();
}

void GameScene::StartPlay() {
    stageData->StartTimer();
    if (PlayableCharacter* p = player.Get()) {
        p->StopMove(false);
        p->StartGame();
    }
    if (GamePadView* pad = gamePadView.Get()) {
        pad->Show(true);
        pad->ShowButton(true);
    }
}

// ---- every frame ----

void GameScene::Update() {
    if (!ready || !stageData || exited) return;
    stageData->AdvanceTime(engine::Time::DeltaTime());
    if (GameView* view = gameView.Get()) view->SetTimer(static_cast<int>(stageData->time));
    if (stageData->time <= 0.0f) {
        StopPlayer();
        ShowFailedResult();
        PlayTimelineOnce("Failed", 0.0f);
    }
    if (stageData->time <= START_TRAIN_TIME) PlayTimelineOnce("Arrive", 0.0f);
}

// ---- the player's events ----

void GameScene::OnTurn() { stageData->Turn(); }

void GameScene::OnGetCoin() {
    ++stageData->coins;
    if (GameView* view = gameView.Get()) view->SetCoin(stageData->coins);
}

void GameScene::OnDamage() {
    --stageData->heartNum;
    if (GameView* view = gameView.Get()) view->SubHeart();
    if (stageData->heartNum > 0) return;
    StopPlayer();
    ShowFailedResult();
}

void GameScene::StopPlayer() const {
    if (PlayableCharacter* p = player.Get()) {
        p->SetActivateTurn(false);
        p->StopMove(true);
    }
}

// ---- failure and retry ----

// Runs once per play: a time-out and the last heart in the same moment, or a fall that lands
// after the time-out, fail the play only once; a cleared play does not fail.
void GameScene::ShowFailedResult() {
    if (ending != Ending::None) return;
    ending = Ending::Failed;
    if (PlayableCharacter* p = player.Get()) {
        if (engine::NavMeshAgent* agent = p->Agent()) agent->SetEnabled(true);
        p->SetAlive(false);
        p->SetActivateObstacleCollision(false);
    }
    ready = false;
    Toast(stageData->time > 0.0f ? "NO HEARTS ..." : "TIME OVER ...", FAILED_COLOR);
    stageData->StopTimer();
    if (auto* analytics = GameAnalyticsManager::Instance())
        analytics->FailStage(stageData->masterStage->stageName, stageData->turnCount);
    // The screen and the scene are held by handle: the stage may be left within the wait.
    engine::Handle<StageFailedView> screen = failedView;
    std::weak_ptr<BaseScene> weak = weak_from_this();
    if (GameSceneManager* manager = GameSceneManager::Instance())
        manager->ExecuteDelay(FAILED_VIEW_DELAY, [screen, weak] {
            StageFailedView* view = screen.Get();
            auto self = weak.lock();
            if (!view || !self) return;
            view->Show(true);
            view->Init(static_cast<GameScene&>(*self).Action(&GameScene::Retry));
        });
}

void GameScene::Retry() {
    auto scene = std::make_unique<GameScene>();
    scene->SetStageScene(stageData);
    ChangeTo(std::move(scene));
}

// ---- the clear ----

void GameScene::OnGoal() {
    if (ending != Ending::None) return;
    ending = Ending::Cleared;
    if (GameView* view = gameView.Get()) view->SetGoalMode();
    if (GamePadView* pad = gamePadView.Get()) pad->Show(false);
    ForceArriveTrain();
    stageData->StopTimer();
    const Master::MasterStage& row = *stageData->masterStage;
    Toast(row.clearType == MasterStageClearType::Goal ? "GOOOAL!!" : "COMPELETED!!", GOAL_COLOR);
    if (auto* analytics = GameAnalyticsManager::Instance()) analytics->CompleteStage(row.stageName, stageData->turnCount);
    PlayableCharacter* p = player.Get();
    if (!p) {
        GoTitle();
        return;
    }
    p->SetActivateObstacleCollision(false);
    p->SetActivateTurn(false);
    p->PerformanceGoal(Action(&GameScene::ShowResult));
}

// On ride stages the train comes in at once, 4 seconds into its arrival, unless it is coming.
void GameScene::ForceArriveTrain() const {
    if (stageData->masterStage->trainType == MasterStageTrainType::Ride) PlayTimelineOnce("Arrive", ARRIVE_AT_GOAL_OFFSET);
}

void GameScene::ShowResult() {
    if (stageData->masterStage->id == 3)
        if (PlatformReviewManager* review = PlatformReviewManager::Instance()) review->ShowReview();
    if (PlayableCharacter* p = player.Get()) {
        if (engine::NavMeshAgent* agent = p->Agent()) agent->SetEnabled(false);
        p->SetActivateTurn(false);
        p->StopMove(true);
    }
    if (StageResultView* result = resultView.Get()) {
        result->Init(stageData, Action(&GameScene::RideTrain));
        result->Show(true);
        result->Play();
    }
    DisposeConfetti();
    loopEffectCoroutine = engine::World::Current()->Routines().Start(LoopEffectCoroutine(weak_from_this()));
}

Routine GameScene::LoopEffectCoroutine(std::weak_ptr<BaseScene> scene) {
    glm::vec3 position{0.0f};
    if (auto self = scene.lock())
        if (PlayableCharacter* p = static_cast<GameScene&>(*self).player.Get()) position = p->GetTransform().Position();
    for (;;) {
        EffectManager* effects = EffectManager::Instance();
        Effect* effect = effects ? effects->Create("FX_Confetti_01") : nullptr;
        if (effect) {
            if (auto self = scene.lock()) static_cast<GameScene&>(*self).goalEffect = effect;
            const float rise = engine::Random::Range(1.0f, 2.0f);
            effect->Play(position + glm::vec3(0.0f, rise, 0.0f) + engine::Random::InsideUnitSphere());
        }
        co_await engine::WaitSeconds(CONFETTI_INTERVAL);
    }
}

void GameScene::DisposeConfetti() {
    loopEffectCoroutine.Dispose();
    loopEffectCoroutine = {};
}

// The result's next action: the ride ending on ride stages with timelines, else the clear.
void GameScene::RideTrain() {
    if (stageData->masterStage->trainType != MasterStageTrainType::Ride || !TimelineManager::Instance()) {
        GoNext();
        return;
    }
    if (StageResultView* result = resultView.Get()) result->Show(false);
    DisposeConfetti();
    if (CameraManager* cameras = CameraManager::Instance()) cameras->SwitchCamera("StartTrainCameraSet");
    engine::World::Current()->Routines().Start(RideTrainCoroutine(weak_from_this()));
}

// Doors open, the player walks in 0.5 s later, the doors close 3 s after that with "Success",
// and 5 s later (8.5 s in all) the clear is recorded.
Routine GameScene::RideTrainCoroutine(std::weak_ptr<BaseScene> scene) {
    if (auto self = scene.lock())
        if (Effect* effect = static_cast<GameScene&>(*self).goalEffect.Get()) effect->Stop();
    if (StageManager* stage = StageManager::Instance()) stage->OpenDoors(true);
    co_await engine::WaitSeconds(0.5f);
    if (StageManager* stage = StageManager::Instance()) stage->RideTrain();
    co_await engine::WaitSeconds(3.0f);
    if (StageManager* stage = StageManager::Instance()) stage->CloseDoors(true);
    PlayTimelineOnce("Success", 0.0f);
    co_await engine::WaitSeconds(5.0f);
    if (auto self = scene.lock()) static_cast<GameScene&>(*self).GoNext();
}

// Records the clear (over any earlier one, better or not), adds the coins, makes the next
// stage current, asks for the change, then saves.
void GameScene::GoNext() {
    auto row = Master::MasterManager::Instance().Stage().Get(stageData->masterStageId);
    if (!row) row = stageData->masterStage;
    GamePlayerData& progress = GameDataManager::Instance().PlayerData();
    StagePlayData& record = progress.GetStagePlayData(row->id);
    record.coins = stageData->coins;
    record.time = stageData->time;
    record.state = StagePlayData::CLEAR;
    record.hearts = stageData->heartNum;
    progress.AddCoin(stageData->coins);
    if (row->next == -1) {
        progress.Progress(1);
        GoTitle();
    } else {
        progress.Progress(row->next);
        auto next = std::make_shared<StageData>();
        next->masterStageId = row->next;
        auto scene = std::make_unique<GameScene>();
        scene->SetStageScene(next);
        ChangeTo(std::move(scene));
        DisposeConfetti();
    }
    SaveOrLog("the progress", [&] { progress.Save(); });
}

void GameScene::GoTitle() {
    DisposeConfetti();
    ChangeTo(std::make_unique<TitleScene>());
}

void GameScene::Toast(const std::string& text, const glm::vec4& color) const {
    if (ToastView* toast = toastView.Get()) toast->ShowMessage(text, color);
}

// ---- exit ----

Routine GameScene::OnAfterExit() {
    exited = true;
    std::shared_ptr<engine::SceneOperation> unload;
    if (!currentSceneName.empty()) unload = engine::World::Current()->UnloadSceneAsync(currentSceneName);
    auto& views = UIViewManager::Instance();
    views.RemoveView(gamePadView.Get(), false);
    views.RemoveView(gameView.Get(), false);
    if (Effect* effect = goalEffect.Get()) {
        effect->Stop();
        if (EffectManager* effects = EffectManager::Instance()) effects->Release(effect);
    }
    DisposeConfetti();  // its stage is going, so it would play nothing from here on
    while (unload && !unload->isDone) co_await engine::NextFrame();
}

}  // namespace game
