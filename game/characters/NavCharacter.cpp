// Named animations, falls and shakes of a navigation-driven character.
#include "game/characters/NavCharacter.h"

#include "engine/assets/Fields.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "game/animation/AnimationListPlayer.h"
#include "game/core/ActionExtensions.h"
#include "game/core/StageData.h"

namespace game {

// Moves a character through its navigation agent and plays its falls and shakes as routines. Both
// kinds of routine switch the agent off, change the state machine to Idle and wait for named
// animations to end; GetUp is their shared way back to movement. As an end callback belongs to the
// animation's record, endCallbacksStored lets a waiting routine notice that a later play has
// replaced its own. fallsUnderWay counts the running routines, so each way out of one must lower
// it exactly once.
void NavCharacter::Start() { SetMoveDir(GetTransform().Forward()); }

void NavCharacter::SetVelocity(const glm::vec3& vel) {
    if (engine::NavMeshAgent* agent = Agent()) agent->SetVelocity(vel);
}

void NavCharacter::SetAgentEnabled(bool enabled) const {
    if (engine::NavMeshAgent* agent = Agent()) agent->SetEnabled(enabled);
}

void NavCharacter::Idle() {
    SetAgentEnabled(false);
    if (stateMachine) stateMachine->Change(EnumCharacterState::Idle);
}

void NavCharacter::PlayAnim(const std::string& stateName, std::function<void()> onFinish) {
    VerySimpleAnimation::AnimationListPlayer* player = Anim();
    std::shared_ptr<VerySimpleAnimation::AnimationData> data;
    if (!player || !player->TryGetData(stateName, data)) {
        if (onFinish) onFinish();
        return;
    }
    data->onEndAnimation = std::move(onFinish);
    // Counted only when a callback is really stored, with nullptr counting too, since it also
    // replaces the one before. A missing state leaves the count alone.
    ++endCallbacksStored[stateName];
    player->Play(data);
}

// The end callback sits on the state's shared record, so a later PlayAnim of the same state
// takes it over and this play's end never reaches this wait: the wait then ends at once,
// *ended still false, instead of waiting for ever.
engine::Routine NavCharacter::PlayAndWait(std::string stateName, std::shared_ptr<bool> ended) {
    PlayAnim(stateName, [ended] { *ended = true; });
    // Read after PlayAnim so that it includes this play's own step. If the count goes from 3 to 4
    // here, mine is 4, and a later play of the same state makes it 5 and ends the wait.
    const int mine = endCallbacksStored[stateName];
    co_await engine::WaitUntil([this, stateName, mine, ended] { return *ended || endCallbacksStored[stateName] != mine; });
}

void NavCharacter::OnAfterUpdate() {
    EffectFootSmoke* smoke = effSmoke.Get();
    if (!smoke) return;
    const engine::NavMeshAgent* agent = Agent();
    const bool enabled = agent && agent->IsActiveAndEnabled();
    smoke->FollowMotion(enabled, enabled ? agent->Velocity() : glm::vec3(0.0f));
}

bool NavCharacter::IsArrivedAtDistination() const {
    const engine::NavMeshAgent* agent = Agent();
    if (!agent || !agent->IsOnNavMesh() || agent->PathPending()) return false;
    if (agent->RemainingDistance() > agent->stoppingDistance) return false;
    if (!agent->HasPath()) return true;
    return agent->Velocity() == glm::vec3(0.0f);
}

void NavCharacter::PlayShirimochi(const glm::vec3& obstaclePos) { StartRoutine(PlayShirimochiCoroutine(obstaclePos)); }

void NavCharacter::PlayShakeAndShirimochi(const glm::vec3& obstaclePos) {
    StartRoutine(PlayShakeAndShirimochiCoroutine(obstaclePos));
}

// With a direction the slide is one direction vector back and obstaclePos is not used: from
// (2,0,5) with direction (0,0,1) it ends at (2,0,4). Without one it doubles the flat offset from
// the obstacle: an obstacle at (1,0,5) gives (3,0,5).
void NavCharacter::PushBack(const glm::vec3& obstaclePos) {
    engine::Transform& t = GetTransform();
    const glm::vec3 position = t.Position();
    glm::vec3 d = GetMoveDir();
    glm::vec3 target = position - d;
    if (d == glm::vec3(0.0f)) {
        d = {position.x - obstaclePos.x, 0.0f, position.z - obstaclePos.z};
        target = position + d;
    }
    // The agent goes off before the tween starts, so that the two do not both move the transform.
    SetAgentEnabled(false);
    engine::Tweens::Move(t, target, FALL_PUSH_TIME).SetEase(engine::Ease::InOutQuad);
}

engine::Routine NavCharacter::FallCoroutine(glm::vec3 obstaclePos, FallSteps steps) {
    ++fallsUnderWay;
    if (steps.holdsTurning) SetActivateTurn(false);
    PushBack(obstaclePos);
    if (stateMachine) stateMachine->Change(EnumCharacterState::Idle);
    if (steps.idleFirst) PlayAnim("Idle", nullptr);
    auto landed = std::make_shared<bool>(false);
    co_await PlayAndWait("ShirimochiStart", landed);
    if (!*landed) {
        --fallsUnderWay;  // a later fall took this landing over: one landing, one heart
        co_return;
    }
    if (steps.costsAHeart) ActionExtensions::Call(OnDamage);
    if (auto* player = Anim()) player->Play("ShirimochiLoop");
    co_await engine::WaitSeconds(FALL_DOWN_TIME);
    // The hearts are read after OnDamage and the pause, so a heart its handler takes for this
    // landing already counts. Without stage data the character gets up.
    if (steps.costsAHeart && stageData && stageData->heartNum <= 0) {
        --fallsUnderWay;  // stays down: turning off, agent off
        co_return;
    }
    auto up = std::make_shared<bool>(false);
    co_await PlayAndWait("ShirimochiEnd", up);
    --fallsUnderWay;
    if (!*up || !MayGetUp()) co_return;  // taken over, or the play ended meanwhile
    // Passing the same flag gives turning back only where this fall took it.
    GetUp(steps.holdsTurning);
}

void NavCharacter::GetUp(bool turningBack) {
    if (turningBack) SetActivateTurn(true);
    SetAgentEnabled(true);
    SetSpeed(SPEED_AFTER_FALL);
    if (stateMachine) stateMachine->Change(EnumCharacterState::Move);
}

engine::Routine NavCharacter::PlayShakeAndShirimochiCoroutine(glm::vec3 obstaclePos) {
    ++fallsUnderWay;
    SetActivateTurn(false);
    SetAgentEnabled(false);
    if (stateMachine) stateMachine->Change(EnumCharacterState::Idle);
    auto shaken = std::make_shared<bool>(false);
    co_await PlayAndWait("Shake", shaken);
    --fallsUnderWay;
    if (!*shaken || !MayGetUp()) co_return;  // a later shake took over, or the play ended meanwhile
    GetUp(true);
    // The fall is a routine of its own, started through the virtual call so that each kind falls
    // its own way. It takes away again what GetUp has just given back.
    StartRoutine(PlayShirimochiCoroutine(obstaclePos));
    co_await engine::NextFrame();
}

void NavCharacter::Serialize(engine::Fields& fields) {
    AnimationCharacter::Serialize(fields);
    fields.Field("navAgent", navAgent);
    fields.Field("effSmoke", effSmoke);
}

}  // namespace game
