// The entry's fields (isPlaying is run-time state, not read from the scene).
#include "game/stage/TimelineSet.h"

#include "engine/assets/Fields.h"

namespace game {

void TimelineSet::Serialize(engine::Fields& fields) {
    fields.Field("key", key);
    fields.Field("director", director);
}

}  // namespace game
