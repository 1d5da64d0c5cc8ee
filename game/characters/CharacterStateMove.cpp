// Walking, turning and steering.
#include "game/characters/CharacterStateMove.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "game/core/ActionExtensions.h"
#include "game/core/DebugManager.h"
#include "game/characters/AnimationCharacter.h"
#include "game/characters/CharacterStateMachine.h"
#include "game/input/InputManager.h"

namespace game {

CharacterStateMove::CharacterStateMove(CharacterStateMachine& parent)
    : AbstractCharacterState(parent), character(parent.Character()), owner(parent.Character()) {
    SetState(EnumCharacterState::Move);
}

void CharacterStateMove::OnEnter() {
    if (!character) return;
    // The state lives as long as its character: the owner's liveness covers `this`.
    InputManager::Instance().SetTurn(OwnedCallback::For(owner, [this] { Turn(); }));
    character->SetMoveDir(character->GetMoveDir());
}

void CharacterStateMove::OnUpdate(float) {
    if (!character || !character->IsActivateTurn()) return;
    switch (DebugManager::Instance().GameInputType) {
        case GameInputType::Stick: OnUpdateInputStick(); break;
        case GameInputType::Cross: OnUpdateInputCrossKey(); break;
        default: break;
    }
}

void CharacterStateMove::OnFixedUpdate(float deltaTime) {
    if (!character) return;
    character->SpeedUp(deltaTime);
    character->LerpRotation();
    character->PlayMoveMotion();
}

void CharacterStateMove::Turn() {
    if (!character || !character->IsActivateTurn()) return;
    character->SetMoveDir(AnimationCharacter::Yaw(character->GetMoveDir(), 90.0f));
    ActionExtensions::Call(character->OnTurn);
}

void CharacterStateMove::OnUpdateInputStick() { Steer(); }
void CharacterStateMove::OnUpdateInputCrossKey() { Steer(); }

// The direction becomes the camera's forward turned as far, and the same way, as the stick is
// turned from straight up. Without a main camera there is nothing to steer by.
void CharacterStateMove::Steer() {
    const glm::vec2 s = InputManager::Instance().LeftStick();
    if (s.x * s.x + s.y * s.y <= STICK_DEAD_ZONE_SQ) return;
    engine::World* world = engine::World::Current();
    engine::GameObject* camera = world ? world->FindWithTag("MainCamera") : nullptr;
    if (!camera) return;
    const float size = glm::degrees(std::acos(std::clamp(s.y / glm::length(s), -1.0f, 1.0f)));
    const float angle = s.x <= 0.0f ? size : -size;
    character->SetMoveDir(AnimationCharacter::Yaw(camera->GetTransform().Forward(), 360.0f - angle));
}

}  // namespace game
