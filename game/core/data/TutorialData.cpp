// Saved form of TutorialData.
#include "game/core/data/TutorialData.h"

#include "engine/assets/Fields.h"

namespace game {

void TutorialData::Serialize(engine::Fields& fields) {
    fields.Field("groupId", groupId);
    fields.Field("state", state);
}

}  // namespace game
