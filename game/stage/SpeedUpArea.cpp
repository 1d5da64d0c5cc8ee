// The speed-up area's trigger.
#include "game/stage/SpeedUpArea.h"

#include "engine/assets/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "game/characters/PlayableCharacter.h"

namespace game {

// Each entering collider must be on an object tagged "Player" that also has a PlayableCharacter;
// otherwise nothing happens. No entry is remembered, so leaving and coming back passes addMaxSpeed
// to the character again.
void SpeedUpArea::OnTriggerEnter(engine::Collider& other) {
    const engine::GameObject& object = other.GetGameObject();
    if (!object.CompareTag("Player")) return;
    if (PlayableCharacter* character = object.GetComponent<PlayableCharacter>()) character->AddMaxSpeed(addMaxSpeed);
}

void SpeedUpArea::Serialize(engine::Fields& fields) { fields.Field("addMaxSpeed", addMaxSpeed); }

}  // namespace game
