// Scene camera and light switching.
#include "game/core/GameSceneSettings.h"

#include "engine/assets/Fields.h"

namespace game {

// Switches a scene's camera and light objects on or off through their handles. Each handle is
// checked separately, so a missing camera does not keep the light from switching.
void GameSceneSettings::SetGameSceneSettings(bool active) {
    EnableCamera(active);
    EnableLight(active);
}

void GameSceneSettings::EnableCamera(bool active) {
    if (auto* o = cam.Get()) o->SetActive(active);
}

void GameSceneSettings::EnableLight(bool active) {
    if (auto* o = light.Get()) o->SetActive(active);
}

void GameSceneSettings::Serialize(engine::Fields& fields) {
    fields.Field("cam", cam);
    fields.Field("light", light);
}

}  // namespace game
