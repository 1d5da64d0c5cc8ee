// CharacterStateWander: a state without work of its own; leaving it sends the character idle.
#pragma once

#include "game/characters/AbstractCharacterState.h"

namespace game {

class AnimationCharacter;

class CharacterStateWander : public AbstractCharacterState {
public:
    explicit CharacterStateWander(CharacterStateMachine& parent);
    void OnEnter() override {}
    void OnExit() override;

private:
    AnimationCharacter* character;
};

}  // namespace game
