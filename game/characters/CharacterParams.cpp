// The movement record's fields.
#include "game/characters/CharacterParams.h"

#include "engine/assets/Fields.h"

namespace game {

// Ties each movement value to a field name; a name changed here no longer matches data stored
// under the old one.
void CharacterParams::Serialize(engine::Fields& fields) {
    fields.Field("dir", dir);
    fields.Field("accel", accel);
    fields.Field("speed", speed);
    fields.Field("minSpeed", minSpeed);
    fields.Field("maxSpeed", maxSpeed);
    fields.Field("brake", brake);
}

}  // namespace game
