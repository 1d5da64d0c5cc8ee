// Saved form of SettingsDataSave.
#include "game/core/data/SettingsDataSave.h"

#include "engine/assets/Fields.h"

namespace game {

void SettingsDataSave::Serialize(engine::Fields& fields) { fields.Field("tutorialDataList", tutorialDataList); }

}  // namespace game
