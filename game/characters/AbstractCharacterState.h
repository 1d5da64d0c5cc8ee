// AbstractCharacterState: one state of a character's state machine. The machine owns its
// states; each state knows its machine.
#pragma once

#include "game/characters/EnumCharacterState.h"

namespace game {

class CharacterStateMachine;

class AbstractCharacterState {
public:
    explicit AbstractCharacterState(CharacterStateMachine& parent) : parent(&parent) {}
    virtual ~AbstractCharacterState() = default;
    AbstractCharacterState(const AbstractCharacterState&) = delete;
    AbstractCharacterState& operator=(const AbstractCharacterState&) = delete;

    EnumCharacterState State() const { return state; }

    virtual void OnEnter() {}
    virtual void OnUpdate(float /*deltaTime*/) {}
    virtual void OnFixedUpdate(float /*deltaTime*/) {}
    virtual void OnExit() {}
    // Asks the machine to change to next.
    virtual void Change(EnumCharacterState next);
    // No state of the game refuses a change.
    virtual bool CanChange(EnumCharacterState /*next*/) { return true; }

protected:
    void SetState(EnumCharacterState value) { state = value; }
    CharacterStateMachine* parent;

private:
    EnumCharacterState state = EnumCharacterState::Idle;
};

}  // namespace game
