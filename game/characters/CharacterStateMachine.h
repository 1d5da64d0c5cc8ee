// CharacterStateMachine: a character's states by key and the one running now. Changes come only
// from Change; the new state becomes current after its OnEnter, so during OnEnter the machine
// still reports the old one. A change asked for while the current state is being left (its
// OnExit changing state itself) completes in place of the outer one: nothing is exited or
// entered twice.
#pragma once

#include <map>
#include <memory>

#include "game/characters/AbstractCharacterState.h"
#include "game/characters/EnumCharacterState.h"

namespace game {

class AnimationCharacter;

class CharacterStateMachine {
public:
    void Init(AnimationCharacter& chr);
    // Throws std::invalid_argument when a state with that key is already present.
    void AddState(EnumCharacterState enumState, std::unique_ptr<AbstractCharacterState> state);
    void Change(EnumCharacterState state);
    bool CanChange(EnumCharacterState next);
    void OnUpdate(float deltaTime);
    void OnFixedUpdate(float deltaTime);
    void OnEnter() {}
    void OnExit() {}

    AnimationCharacter* Character() const { return character; }
    AbstractCharacterState* CurrentState() const { return currentState; }

private:
    AnimationCharacter* character = nullptr;  // the owner of this machine
    std::map<EnumCharacterState, std::unique_ptr<AbstractCharacterState>> stateDictionary;
    AbstractCharacterState* currentState = nullptr;
    AbstractCharacterState* leaving = nullptr;  // the state whose OnExit is running
};

}  // namespace game
