// The step-off opening's steps.
#include "game/stage/StepOffTrainStage.h"

#include "engine/assets/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/characters/PlayableCharacter.h"
#include "game/presentation/camera/CameraManager.h"
#include "game/stage/GameRuleManager.h"
#include "game/stage/StageManager.h"
#include "game/stage/TimelineManager.h"

namespace game {

namespace {
// Runs the opening as one routine whose waits set the pace for the timeline, doors, camera and
// player. Start launches Opening, which finishes through HandOver both after the full sequence and
// when no player can be found. The timelines, cameras and rule hub are looked up again when
// needed, and a missing one only drops its own step.
constexpr const char* START_TIMELINE = "Start";

void WithTimelines(void (TimelineManager::*operation)(const std::string&)) {
    if (TimelineManager* timelines = TimelineManager::Instance()) (timelines->*operation)(START_TIMELINE);
}

VirtualCameraSet* Switch(CameraType type) {
    CameraManager* cameras = CameraManager::Instance();
    return cameras ? cameras->SwitchCamera(type) : nullptr;
}
}  // namespace

void StepOffTrainStage::Start() { StartRoutine(Opening()); }

// A coroutine: each co_await gives control back to the engine, and objects may be destroyed before
// it resumes.
engine::Routine StepOffTrainStage::Opening() {
    StageManager* stage = StageManager::Instance();
    PlayableCharacter* found = stage ? stage->PlayableCharacter() : nullptr;
    if (!found) {
        engine::Log::Error("StepOffTrainStage on '{0}': {1}; the play starts without the opening", GetGameObject().name,
                           stage ? "the StageManager names no player" : "no StageManager");
        HandOver(found);
        co_return;
    }
    // From here on only handles are kept across the waits; a raw pointer such as found could
    // dangle after the first one.
    const engine::Handle<PlayableCharacter> player(found);
    const engine::Handle<StageManager> stageHandle(stage);
    const engine::Handle<VirtualCameraSet> stepOffCamera(Switch(CameraType::StepOffTrain));
    if (TimelineManager* timelines = TimelineManager::Instance()) timelines->PlayTimeline(START_TIMELINE, 0.0f);
    co_await engine::WaitSeconds(SHOW_TIME);

    WithTimelines(&TimelineManager::PauseTimeline);
    if (StageManager* s = stageHandle.Get()) s->OpenDoors(true);
    if (VirtualCameraSet* camera = stepOffCamera.Get())
        if (PlayableCharacter* p = player.Get()) camera->SetLookAt(&p->GetTransform());
    // The door slides take Train::DOOR_SLIDE_TIME, 0.3 s, so they fit within this 0.5 s wait
    // before the player appears.
    co_await engine::WaitSeconds(DOORS_OPEN_TIME);

    if (PlayableCharacter* p = player.Get()) p->GetGameObject().SetActive(true);
    if (StageManager* s = stageHandle.Get()) s->StepOffTrain();
    // The walk lasts Train::WALK_TIME, 2.2 s, and the waits after its start add up to 2.0 + 0.5 =
    // 2.5 s. The doors therefore start closing 0.2 s before the walk is due to end, and the
    // hand-over follows about 0.3 s after it. Keep that margin when changing either time, since
    // the walk ends by calling Idle on the player.
    co_await engine::WaitSeconds(WALK_OUT_TIME);

    // The same reverse value as the opening above, so the two slides cancel out.
    if (StageManager* s = stageHandle.Get()) s->CloseDoors(true);
    co_await engine::WaitSeconds(DOORS_CLOSE_TIME);

    WithTimelines(&TimelineManager::ResumeTimeline);
    Switch(CameraType::Default);
    HandOver(player.Get());
}

// Accepts null: the direction and the direct release are then skipped, but the rule hub can still
// be told.
void StepOffTrainStage::HandOver(PlayableCharacter* player) {
    if (player)
        if (const engine::Transform* point = stepOffPoint.Get()) player->SetMoveDir(point->Forward());
    GameRuleManager* rules = GameRuleManager::Instance();
    if (rules && rules->OnStepOff) {
        rules->StepOff();
        // Returning here keeps the player from also being started directly when the hub has a
        // step-off handler.
        return;
    }
    if (!player) return;
    player->StopMove(false);
    player->StartGame();
}

void StepOffTrainStage::Serialize(engine::Fields& fields) { fields.Field("stepOffPoint", stepOffPoint); }

}  // namespace game
