// CharacterStateMove: walking on. Entering it makes its turn the input manager's one turn
// callback (kept after the state is left); each turn turns the direction 90 degrees to the
// right while turning is allowed. Every physics step speeds up, turns the model and picks the
// motion; every frame, in the debug input types, the move stick steers relative to the camera.
#pragma once

#include "engine/core/Handle.h"
#include "game/characters/AbstractCharacterState.h"

namespace game {

class AnimationCharacter;

class CharacterStateMove : public AbstractCharacterState {
public:
    static constexpr float STICK_DEAD_ZONE_SQ = 0.001f;  // squared stick length below which it is ignored

    explicit CharacterStateMove(CharacterStateMachine& parent);
    void OnEnter() override;
    void OnUpdate(float deltaTime) override;
    void OnFixedUpdate(float deltaTime) override;
    void OnExit() override {}

private:
    void Turn();
    void OnUpdateInputStick();
    void OnUpdateInputCrossKey();
    void Steer();

    AnimationCharacter* character;
    engine::Handle<AnimationCharacter> owner;  // the turn callback runs only while it lives
};

}  // namespace game
