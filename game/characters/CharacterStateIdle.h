// CharacterStateIdle: standing; entering it plays "Idle".
#pragma once

#include "game/characters/AbstractCharacterState.h"

namespace game {

class CharacterStateIdle : public AbstractCharacterState {
public:
    explicit CharacterStateIdle(CharacterStateMachine& parent);
    void OnEnter() override;
};

}  // namespace game
