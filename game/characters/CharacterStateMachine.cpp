// State changes.
#include "game/characters/CharacterStateMachine.h"

#include <stdexcept>
#include <string>

#include "engine/core/Log.h"

namespace game {

// Keeps one state object for each enum value and sends updates to the current one. Init comes
// first, because it clears the states; AddState then fills them and Change picks the current one.
// Until then updates do nothing and CanChange answers true.
void CharacterStateMachine::Init(AnimationCharacter& chr) {
    character = &chr;
    stateDictionary.clear();
    currentState = nullptr;
}

void CharacterStateMachine::AddState(EnumCharacterState enumState, std::unique_ptr<AbstractCharacterState> state) {
    // Without this check emplace would keep the first state and silently drop the new one.
    if (stateDictionary.contains(enumState))
        throw std::invalid_argument(std::string("CharacterStateMachine: state ") + ToString(enumState) + " is already present");
    stateDictionary.emplace(enumState, std::move(state));
}

void CharacterStateMachine::Change(EnumCharacterState state) {
    AbstractCharacterState* old = currentState;
    if (old) {
        // Asking for the current state runs neither its exit nor its entry again.
        if (old->State() == state) return;
        if (!old->CanChange(state)) {
            engine::Log::Warning("Cant change {0}", ToString(state));
            return;
        }
    }
    auto it = stateDictionary.find(state);
    // Looked up before the exit, so a state that was never added leaves the old one running.
    if (it == stateDictionary.end()) return;
    AbstractCharacterState* next = it->second.get();
    engine::Log::Info("<color=cyan> Change {0} -> {1}</color>", old ? ToString(old->State()) : "", ToString(state));
    // A change asked for from inside the old state's exit does not exit it again.
    if (old && leaving != old) {
        // If the exit of Move asks for Idle, the inner call finds leaving set to Move, skips the
        // exit and enters Idle; the outer call then returns.
        AbstractCharacterState* outer = leaving;
        leaving = old;
        old->OnExit();
        leaving = outer;
        if (currentState != old) return;  // the exit changed state itself; that change stands
    }
    next->OnEnter();
    currentState = next;
}

bool CharacterStateMachine::CanChange(EnumCharacterState next) {
    return currentState ? currentState->CanChange(next) : true;
}

void CharacterStateMachine::OnUpdate(float deltaTime) {
    if (currentState) currentState->OnUpdate(deltaTime);
}

void CharacterStateMachine::OnFixedUpdate(float deltaTime) {
    if (currentState) currentState->OnFixedUpdate(deltaTime);
}

}  // namespace game
