// The registry's fields.
#include "game/stage/StageManager.h"

#include "engine/assets/Fields.h"
#include "game/characters/PlayableCharacter.h"

namespace game {

game::PlayableCharacter* StageManager::PlayableCharacter() const { return playableCharacter.Get(); }

void StageManager::Serialize(engine::Fields& fields) {
    fields.Field("playableCharacter", playableCharacter);
    fields.Field("mainLight", mainLight);
    fields.Field("goal", goal);
    fields.Field("rideMidpoint", rideMidpoint);
}

}  // namespace game
