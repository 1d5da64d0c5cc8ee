// The movement model and the state machine's calls.
#include "game/characters/AnimationCharacter.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "engine/assets/Fields.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/animation/AnimationListPlayer.h"

namespace game {

namespace {
// Keeps a character's direction and speed in param and hands the resulting velocity to the virtual
// SetVelocity. SetMoveDir takes a brake off the speed and SpeedUp builds it up again to the
// ceiling; PlayMoveMotion and LerpRotation then read param to choose the motion and turn the
// model. Update and FixedUpdate only pass the time on to the state machine, if there is one.
constexpr float TURN_SHARE = 0.3f;             // of the way to the target rotation, per call
constexpr float MIN_TURN_LENGTH_SQ = 0.0001f;  // a shorter horizontal direction leaves the model alone
}  // namespace

AnimationCharacter::~AnimationCharacter() = default;

glm::vec3 AnimationCharacter::Normalise(const glm::vec3& v) {
    const float length = glm::length(v);
    return length > 0.00001f ? v / length : glm::vec3(0.0f);
}

// A yaw of 90 degrees takes (0, 0, 1) to (1, 0, 0); the height is kept.
glm::vec3 AnimationCharacter::Yaw(const glm::vec3& v, float degrees) {
    const float t = glm::radians(degrees);
    const float c = std::cos(t), s = std::sin(t);
    return {v.x * c + v.z * s, v.y, -v.x * s + v.z * c};
}

// The direction needs a horizontal part, because normalising a zero vector gives no usable result.
// LerpRotation checks this before it calls.
void AnimationCharacter::TurnModelTowards(engine::Transform& model, const glm::vec3& direction) {
    const glm::vec3 forward = glm::normalize(glm::vec3(direction.x, 0.0f, direction.z));
    const glm::vec3 up(0, 1, 0);
    const glm::vec3 right = glm::normalize(glm::cross(up, forward));
    const glm::quat target = glm::quat_cast(glm::mat3(right, glm::cross(forward, right), forward));
    glm::quat current = model.Rotation();
    // A quaternion and its negative are the same rotation, but blending towards the one with a
    // negative dot product would go the long way round.
    glm::quat to = glm::dot(current, target) < 0.0f ? -target : target;  // the shorter arc
    // The blend shortens the quaternion, so it is normalised again. Each call leaves roughly 0.7
    // of the turn, so about a third remains after three calls.
    model.SetRotation(glm::normalize(current * (1.0f - TURN_SHARE) + to * TURN_SHARE));
}

void AnimationCharacter::Init() {
    if (auto* player = Anim()) player->Init(player->Animator());
}

// With speed 5, brake 1 and minSpeed 2 the speed becomes 4; from 2.5 it stops at 2. Any vertical
// part of dir is dropped.
void AnimationCharacter::SetMoveDir(const glm::vec3& dir) {
    param.dir = {dir.x, 0.0f, dir.z};
    param.speed = std::max(param.minSpeed, param.speed - param.brake);
    SetVelocity(Normalise(param.dir) * param.speed);
}

void AnimationCharacter::Brake() { SetVelocity(param.dir * std::max(param.minSpeed, param.speed - param.brake)); }

glm::vec3 AnimationCharacter::GetMoveDir() const { return Normalise(param.dir); }

void AnimationCharacter::SpeedUp(float deltaTime) {
    // At speed 4 with accel 10, a step of 0.02 s gives 4.2. A speed already above maxSpeed is
    // pulled down to it.
    param.speed = std::min(param.speed + param.accel * deltaTime, param.maxSpeed);
    SetVelocity(Normalise(param.dir) * param.speed);
}

// A ceiling of 18 raised by 5 ends at 20. No velocity is applied here; the new speed takes effect
// with the next call that applies one.
void AnimationCharacter::AddMaxSpeed(float addMaxSpeed) {
    param.maxSpeed = std::min(param.maxSpeed + addMaxSpeed, MAX_SPEED_LIMIT);
    param.speed = param.maxSpeed;
}

void AnimationCharacter::PlayMoveMotion() {
    auto* player = Anim();
    if (!player) return;
    // The thresholds are tested from the highest down and are exclusive: a speed of exactly 3
    // walks.
    if (param.speed > RUN_SPEED) player->Play("Run");
    else if (param.speed > WALK_SPEED) player->Play("Walk");
    else player->Play("Idle");
}

void AnimationCharacter::LerpRotation() {
    engine::Transform* model = BaseModel();
    if (!model || param.dir.x * param.dir.x + param.dir.z * param.dir.z <= MIN_TURN_LENGTH_SQ) return;
    TurnModelTowards(*model, param.dir);
}

void AnimationCharacter::SetVelocity(const glm::vec3&) { engine::Log::Error("Must override SetVelocity"); }

void AnimationCharacter::StopMove(bool flag) {
    // The flag is set before the change, so a state's hooks already see the new value through
    // IsStopMove.
    stopMove = flag;
    if (stateMachine) stateMachine->Change(flag ? EnumCharacterState::Idle : EnumCharacterState::Move);
}

void AnimationCharacter::Update() {
    if (stateMachine) stateMachine->OnUpdate(engine::Time::DeltaTime());
}

void AnimationCharacter::FixedUpdate() {
    if (stateMachine) stateMachine->OnFixedUpdate(engine::Time::FixedDeltaTime());
}

void AnimationCharacter::Serialize(engine::Fields& fields) {
    BaseCharacter::Serialize(fields);
    fields.Field("param", param);
    fields.Field("baseModel", baseModel);
}

}  // namespace game
