// Turning off inside the area.
#include "game/stage/BanTurnArea.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "game/characters/PlayableCharacter.h"

namespace game {

namespace {
// Narrows each collider to a PlayableCharacter by tag and component, and ignores the rest. Enter
// and stay switch turning off, exit switches it on, and the cache carries the character between
// these calls until exit clears it.
PlayableCharacter* PlayerOf(const engine::Collider& other) {
    const engine::GameObject& object = other.GetGameObject();
    return object.CompareTag("Player") ? object.GetComponent<PlayableCharacter>() : nullptr;
}
}  // namespace

void BanTurnArea::OnTriggerEnter(engine::Collider& other) {
    PlayableCharacter* character = PlayerOf(other);
    if (!character) return;
    character->SetActivateTurn(false);
    if (!cache.Get()) cache = engine::Handle<PlayableCharacter>(character);
}

void BanTurnArea::OnTriggerStay(engine::Collider& other) {
    PlayableCharacter* character = PlayerOf(other);
    if (!character) return;
    // Refilling an empty cache guarantees that the next line has a character to call.
    if (!cache.Get()) cache = engine::Handle<PlayableCharacter>(character);
    cache.Get()->SetActivateTurn(false);
}

void BanTurnArea::OnTriggerExit(engine::Collider& other) {
    PlayableCharacter* character = PlayerOf(other);
    if (!character) return;
    if (!cache.Get()) cache = engine::Handle<PlayableCharacter>(character);
    // Must come before the cache is cleared, because the call goes through it.
    cache.Get()->SetActivateTurn(true);
    cache = {};
}

}  // namespace game
