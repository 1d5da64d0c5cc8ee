// The player's states, contacts and goal run.
#include "game/characters/PlayableCharacter.h"

#include <algorithm>

#include "engine/assets/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Light.h"
#include "game/characters/CharacterStateIdle.h"
#include "game/characters/CharacterStateMove.h"
#include "game/characters/GoalRunRules.h"
#include "game/characters/GoalRunStage.h"
#include "game/characters/Pickup.h"
#include "game/core/ActionExtensions.h"
#include "game/presentation/camera/CameraManager.h"
#include "game/presentation/effects/EffectManager.h"

namespace game {

namespace {
// The first active component of the loaded scenes that answers I: how the player reaches the
// stage's services without knowing them.
template <typename I>
I* FindInScenes() {
    // Null stands for both no current world and no active component that answers I, so callers
    // need only one check.
    const engine::World* world = engine::World::Current();
    return world ? world->FindFirstActive<I>() : nullptr;
}
}  // namespace

// Builds the player's machine with its two states and starts it in Move. The machine is given its
// character before the states are made, because CharacterStateMove copies parent.Character() in
// its constructor and does nothing when that is null. Both states are added before the first
// Change.
void PlayableCharacter::Init() {
    AnimationCharacter::Init();
    stateMachine = std::make_unique<CharacterStateMachine>();
    stateMachine->Init(*this);
    stateMachine->AddState(EnumCharacterState::Idle, std::make_unique<CharacterStateIdle>(*stateMachine));
    stateMachine->AddState(EnumCharacterState::Move, std::make_unique<CharacterStateMove>(*stateMachine));
    stateMachine->Change(EnumCharacterState::Move);
}

// Asking for true while alive is false switches the collider off, so the end of a
// NoDamageCoroutine cannot make a dead player collide again.
void PlayableCharacter::SetActivateObstacleCollision(bool flag) {
    if (engine::Collider* collider = _collider.Get()) collider->SetEnabled(flag && alive);
}

engine::Routine PlayableCharacter::NoDamageCoroutine(float sec) {
    SetActivateObstacleCollision(false);
    co_await engine::WaitSeconds(sec);
    SetActivateObstacleCollision(true);
}

void PlayableCharacter::StartGame() {
    SetAgentEnabled(true);
    if (engine::Collider* collider = _collider.Get()) collider->SetEnabled(true);
    if (stateMachine) stateMachine->Change(EnumCharacterState::Move);
}

void PlayableCharacter::OnTriggerEnter(engine::Collider& other) {
    const engine::GameObject& object = other.GetGameObject();
    if (object.CompareTag("Obstacle")) HitObstacle(other);
    else if (object.CompareTag("Item")) TouchItem(other);
}

void PlayableCharacter::HitObstacle(engine::Collider& other) {
    if (EffectManager* effects = EffectManager::Instance())
        if (Effect* effect = effects->Create("HitEffect")) effect->Play(GetTransform().Position() + glm::vec3(0, 1, 0));
    if (engine::ImpulseSource* source = impulseSource.Get()) source->GenerateImpulse();
    // The player's collider goes off before the fall begins, so the slide back does not bring on
    // further contacts.
    StartRoutine(NoDamageCoroutine(NO_DAMAGE_TIME));
    const glm::vec3 obstaclePos = other.GetTransform().Position();
    PlayShirimochi(obstaclePos);
    // A bystander that was hit falls too, away from the player and by its own kind's routine. The
    // test against this keeps the player from starting a second fall, and an obstacle without a
    // NavCharacter stays as it is.
    if (auto* bystander = other.GetGameObject().GetComponent<NavCharacter>())
        if (bystander != this) bystander->PlayShirimochi(GetTransform().Position());
}

void PlayableCharacter::TouchItem(engine::Collider& other) {
    if (Pickup* pickup = other.GetGameObject().GetComponent<Pickup>()) pickup->PickUp();
    ActionExtensions::Call(OnGetCoin);
}

void PlayableCharacter::PerformanceGoal(std::function<void()> onFinish) {
    goalRunBegun = true;
    StartRoutine(PerformanceGoalCoroutine(std::move(onFinish)));
}

// onFinish is taken by value so that the coroutine owns it across its waits; a reference would
// dangle once PerformanceGoal had returned.
engine::Routine PlayableCharacter::PerformanceGoalCoroutine(std::function<void()> onFinish) {
    const GoalRunRules* rules = FindInScenes<GoalRunRules>();
    const float distance = rules ? rules->WinningRunDistance() : 0.0f;
    engine::NavMeshAgent* agent = Agent();
    if (distance > 0.0f && agent) {
        agent->SetDestination(GetTransform().Position() + distance * GetTransform().Forward());
        // Seconds left for the run, so that it ends even if the arrival test is never met. The
        // check comes before the subtraction: a budget of 1.0 with frames of 0.4 goes 0.6, 0.2,
        // -0.2 and stops at the fourth check.
        float budget = GOAL_RUN_BUDGET;
        for (;;) {
            if (IsArrivedAtDistination()) break;
            if (budget <= 0.0f) break;
            budget -= engine::Time::DeltaTime();
            // The floor holds when the slowdown is larger than the top speed: 5 less 3 with a
            // floor of 4 gives 4.
            SetMaxSpeed(std::max(param.maxSpeed - GOAL_RUN_SLOWDOWN, GOAL_RUN_MIN_SPEED));
            co_await engine::NextFrame();
        }
    }
    // Waited for even when there is no run, so the finish does not happen inside the
    // PerformanceGoal call.
    co_await engine::NextFrame();
    FinishGoalRun(onFinish);
}

void PlayableCharacter::FinishGoalRun(const std::function<void()>& onFinish) {
    engine::Transform& t = GetTransform();
    if (const GoalRunStage* stage = FindInScenes<GoalRunStage>()) {
        if (engine::Transform* goal = stage->Goal()) {
            t.SetRotation(goal->Rotation());
            // The identity rotation drops the turn the model has gathered apart from its root, so
            // that it faces the way the root now does.
            if (engine::Transform* model = BaseModel()) model->SetLocalRotation(glm::quat(1, 0, 0, 0));
        }
        if (engine::Light* light = stage->MainLight()) {
            glm::vec3 angles = light->GetTransform().EulerAngles();
            // Read after the player has taken the goal's rotation: a player yaw of 30 puts the
            // light at 210, with its other two angles kept.
            angles.y = t.EulerAngles().y + 180.0f;
            light->GetTransform().SetEulerAngles(angles);
        }
    }
    // Leaving Move before the dance matters, because that state picks a move motion on every
    // physics step and would play over it.
    if (stateMachine) stateMachine->Change(EnumCharacterState::Idle);
    if (CameraManager* cameras = CameraManager::Instance())
        if (VirtualCameraSet* set = cameras->SwitchCamera(CameraType::Result)) {
            set->SetFollow(&t);
            set->SetLookAt(&t);
        }
    PlayAnim("Dance", nullptr);
    // Runs as soon as the dance has been started, not when it ends.
    if (onFinish) onFinish();
}

void PlayableCharacter::Serialize(engine::Fields& fields) {
    NavCharacter::Serialize(fields);
    fields.Field("_collider", _collider);
    fields.Field("impulseSource", impulseSource);
}

}  // namespace game
