// The danger area's trigger.
#include "game/stage/DangerArea.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "game/characters/PlayableCharacter.h"

namespace game {

// Filters by the Player tag, then by the PlayableCharacter component, and passes the character
// this area's own position, not the point of contact.
void DangerArea::OnTriggerEnter(engine::Collider& other) {
    const engine::GameObject& object = other.GetGameObject();
    if (!object.CompareTag("Player")) return;
    if (PlayableCharacter* character = object.GetComponent<PlayableCharacter>())
        character->PlayShakeAndShirimochi(GetTransform().Position());
}

}  // namespace game
